/*
 * Stores JSON records as text in one SQLite table and answers list queries by translating them
 * into SQL over that JSON. Filters become fragments that carry their own parameters, and list()
 * joins them into a count query and a page query. Field paths and values are bound, so the SQL
 * text is built from fixed pieces alone. The methods find their connection by the name the
 * constructor chose, and open() must have registered it before records are read or written. Later
 * database errors are logged and reported as false or as no result.
 */
#include "record_store.h"

#include <QAtomicInteger>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

Q_LOGGING_CATEGORY(lcRecordStore, "torvel.devserver.store")

namespace devserver {

namespace {

// A piece of SQL with its positional parameters, in order.
struct Sql {
    // Each "?" in here needs its entry in params at the same position.
    QString text;
    QVariantList params;

    // Adds text and parameters together, which keeps placeholders and values aligned however
    // fragments are nested.
    void append(const Sql &other)
    {
        text += other.text;
        params += other.params;
    }
};

// The field funkrufname becomes $."funkrufname".
QString jsonPath(const QString &field)
{
    // Field names are checked against [A-Za-z0-9_]+ before they get here; quoting keeps
    // names such as "123" a key rather than an index.
    return QStringLiteral("$.\"%1\"").arg(field);
}

// The field's text form equals the value; JSON true/false also equal "true"/"false".
Sql equalsText(const QString &path, const QString &value)
{
    // SQLite extracts JSON true as 1, whose text is "1", so the word "true" can match only through
    // json_type. For other values a null is bound, and that second comparison then counts as 0.
    const bool boolWord = value == u"true" || value == u"false";
    // COALESCE turns the NULL of a missing field into 0. Without it, NOT around this fragment
    // would stay NULL and drop the record. The cast lets a stored number 1 and a stored text "1"
    // both match the value "1".
    return {QStringLiteral("(COALESCE(CAST(json_extract(data, ?) AS TEXT) = ?, 0)"
                           " OR COALESCE(json_type(data, ?) = ?, 0))"),
            {path, value, path, boolWord ? QVariant(value) : QVariant()}};
}

Sql condition(const FieldFilter &filter)
{
    const QString path = jsonPath(filter.field);
    switch (filter.op) {
    case FieldFilter::Op::Equal:
        return equalsText(path, filter.values.value(0));
    case FieldFilter::Op::In: {
        // The parentheses keep the ORs together when list() joins filters with AND. At least one
        // value is needed, since an empty pair is not valid SQL.
        Sql sql{QStringLiteral("("), {}};
        for (qsizetype i = 0; i < filter.values.size(); ++i) {
            if (i > 0)
                sql.text += QStringLiteral(" OR ");
            sql.append(equalsText(path, filter.values[i]));
        }
        sql.text += u')';
        return sql;
    }
    case FieldFilter::Op::NotEqual: {
        // Records that lack the field, or hold null in it, match too, because equalsText gives 0
        // for them.
        Sql sql{QStringLiteral("NOT "), {}};
        sql.append(equalsText(path, filter.values.value(0)));
        return sql;
    }
    case FieldFilter::Op::IsSet:
        // A missing field and a JSON null both become '' and fail. The number 0 and false pass, as
        // a number never equals a text in this comparison.
        return {QStringLiteral("COALESCE(json_extract(data, ?), '') <> ''"), {path}};
    case FieldFilter::Op::GreaterOrEqual: {
        const QString value = filter.values.value(0);
        bool numeric = false;
        const double number = value.toDouble(&numeric);
        // Values such as "2024-01-05" are not numbers and are compared as text.
        if (!numeric)
            return {QStringLiteral("CAST(json_extract(data, ?) AS TEXT) >= ?"), {path, value}};
        // Stored numbers are compared as numbers, anything else as text. With the value "10", a
        // stored 9 is left out, while as text "9" would sort after "10". A missing field gives
        // NULL and does not match.
        return {QStringLiteral("(CASE WHEN json_type(data, ?) IN ('integer', 'real') THEN json_extract(data, ?) >= ?"
                               " ELSE CAST(json_extract(data, ?) AS TEXT) >= ? END)"),
                {path, path, number, path, value}};
    }
    }
    // Reached only by an operator without a case above; it matches no record.
    return {QStringLiteral("0"), {}};
}

// Qt keeps connections in a list shared by the whole program, so each store needs a name of its
// own. Relaxed ordering is enough because only the uniqueness of the number counts.
QAtomicInteger<quint64> connectionCounter;

}  // namespace

RecordStore::RecordStore() : m_connectionName(QStringLiteral("torvel-devserver-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
}

RecordStore::~RecordStore()
{
    {
        // The handle lives in an inner scope because removeDatabase() expects no handle to the
        // connection to remain. The argument false avoids opening a connection just to close it.
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

// The error pointer is written without a check on failure, so it must not be null.
bool RecordStore::open(const QString &file, QString *error)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(file);
    if (!db.open()) {
        *error = QStringLiteral("cannot open the database %1: %2").arg(file, db.lastError().text());
        return false;
    }
    QSqlQuery query(db);
    // The UNIQUE pair is the conflict target put() relies on. AUTOINCREMENT does not reuse the
    // numbers of deleted rows, so a new record sorts after the existing ones. Records already in
    // the file are kept.
    if (!query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS records ("
                                   " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
                                   " collection TEXT NOT NULL,"
                                   " id TEXT NOT NULL,"
                                   " data TEXT NOT NULL,"
                                   " UNIQUE (collection, id))"))) {
        *error = QStringLiteral("cannot create the table of records in %1: %2").arg(file, query.lastError().text());
        return false;
    }
    return true;
}

std::optional<QString> RecordStore::idOf(const QJsonObject &record)
{
    const QJsonValue id = record.value(QStringLiteral("id"));
    // An empty text is no identifier and ends as nothing, like a missing id.
    if (id.isString() && !id.toString().isEmpty())
        return id.toString();
    // Seventeen significant digits keep different doubles apart: 42 gives "42", 0.1 gives
    // "0.10000000000000001".
    if (id.isDouble())
        return QString::number(id.toDouble(), 'g', 17);
    return std::nullopt;
}

// Reads and parses the whole record, and a database error counts as absent.
bool RecordStore::contains(const QString &collection, const QString &id) const
{
    return get(collection, id).has_value();
}

// Nothing means either no such record or a failed query; only the failure is logged.
std::optional<QJsonObject> RecordStore::get(const QString &collection, const QString &id) const
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName));
    query.prepare(QStringLiteral("SELECT data FROM records WHERE collection = ? AND id = ?"));
    query.addBindValue(collection);
    query.addBindValue(id);
    if (!query.exec()) {
        qCWarning(lcRecordStore) << "reading a record failed:" << query.lastError().text();
        return std::nullopt;
    }
    if (!query.next())
        return std::nullopt;
    return QJsonDocument::fromJson(query.value(0).toByteArray()).object();
}

// The id argument decides the row and is not compared with the "id" inside the record, so the
// caller has to keep them in step.
bool RecordStore::put(const QString &collection, const QString &id, const QJsonObject &record)
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName));
    // Updating in place leaves seq alone. INSERT OR REPLACE would delete the row and give it a new
    // number, moving it to the end.
    query.prepare(QStringLiteral("INSERT INTO records (collection, id, data) VALUES (?, ?, ?)"
                                 " ON CONFLICT (collection, id) DO UPDATE SET data = excluded.data"));
    query.addBindValue(collection);
    query.addBindValue(id);
    // Bound as a string so that SQLite stores TEXT; a QByteArray would be stored as a BLOB.
    query.addBindValue(QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact)));
    if (!query.exec()) {
        qCWarning(lcRecordStore) << "writing a record failed:" << query.lastError().text();
        return false;
    }
    return true;
}

bool RecordStore::remove(const QString &collection, const QString &id)
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName));
    query.prepare(QStringLiteral("DELETE FROM records WHERE collection = ? AND id = ?"));
    query.addBindValue(collection);
    query.addBindValue(id);
    if (!query.exec()) {
        qCWarning(lcRecordStore) << "deleting a record failed:" << query.lastError().text();
        return false;
    }
    // False also when there was nothing to delete, so the result alone does not tell an absent
    // record from an error.
    return query.numRowsAffected() > 0;
}

bool RecordStore::inTransaction(const std::function<void()> &work)
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName);
    const bool began = db.transaction();
    // Runs even if no transaction could begin; the result is then false although writes may have
    // been made. A nested call ends up here, as SQLite refuses a transaction inside another.
    // Failed writes within the work do not affect the result.
    work();
    if (began && !db.commit()) {
        qCWarning(lcRecordStore) << "committing failed:" << db.lastError().text();
        return false;
    }
    return began;
}

std::optional<RecordStore::Page> RecordStore::list(const QString &collection, const ListQuery &listQuery) const
{
    // Shared by both queries below, so the total and the page use the same conditions.
    Sql where{QStringLiteral(" WHERE collection = ?"), {collection}};
    for (const FieldFilter &filter : listQuery.filters) {
        where.text += QStringLiteral(" AND ");
        where.append(condition(filter));
    }

    const QSqlDatabase db = QSqlDatabase::database(m_connectionName);
    // Binds by position, so parameters must have been added in the order their placeholders appear
    // in the text.
    auto run = [](QSqlQuery &query, const Sql &sql) {
        query.prepare(sql.text);
        for (const QVariant &param : sql.params)
            query.addBindValue(param);
        if (!query.exec()) {
            qCWarning(lcRecordStore) << "listing records failed:" << query.lastError().text();
            return false;
        }
        return true;
    };

    Page page;
    QSqlQuery count(db);
    Sql countSql{QStringLiteral("SELECT COUNT(*) FROM records"), {}};
    countSql.append(where);
    if (!run(count, countSql) || !count.next())
        return std::nullopt;
    // Counted without LIMIT and OFFSET, so a caller can tell how many records lie beyond the page.
    page.total = count.value(0).toLongLong();

    Sql select{QStringLiteral("SELECT data FROM records"), {}};
    select.append(where);
    select.text += QStringLiteral(" ORDER BY ");
    for (const SortKey &key : listQuery.sort) {
        select.text +=
            key.descending ? QStringLiteral("json_extract(data, ?) DESC, ") : QStringLiteral("json_extract(data, ?) ASC, ");
        // ORDER BY follows WHERE in the text, so its paths are added after the filter parameters.
        select.params << jsonPath(key.field);
    }
    // Ends the list of sort keys and settles ties by insertion order; without it, records with
    // equal keys could change places between two pages.
    select.text += QStringLiteral("seq ASC LIMIT ? OFFSET ?");
    // SQLite reads LIMIT -1 as no limit, which lets a skip work without one. A skip of 20 with a
    // limit of 10 gives the 21st to the 30th match.
    select.params << QVariant::fromValue<qint64>(listQuery.limit.value_or(-1)) << QVariant::fromValue<qint64>(listQuery.skip);

    QSqlQuery rows(db);
    if (!run(rows, select))
        return std::nullopt;
    while (rows.next())
        page.records << QJsonDocument::fromJson(rows.value(0).toByteArray()).object();
    return page;
}

}  // namespace devserver

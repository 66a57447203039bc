#pragma once

// Records of every collection in one SQLite table: (sequence, collection, id, data as JSON text).

#include "list_query.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace devserver {

class RecordStore {
public:
    RecordStore();
    ~RecordStore();
    RecordStore(const RecordStore &) = delete;
    RecordStore &operator=(const RecordStore &) = delete;

    // Opens (and creates) the database file. False with a reason on failure.
    bool open(const QString &file, QString *error);

    // The identifier of a record as stored: a string "id" as is, a number in its text form.
    static std::optional<QString> idOf(const QJsonObject &record);

    bool contains(const QString &collection, const QString &id) const;
    std::optional<QJsonObject> get(const QString &collection, const QString &id) const;
    // Insert or replace by id; a replaced record keeps its place in the insertion order.
    bool put(const QString &collection, const QString &id, const QJsonObject &record);
    bool remove(const QString &collection, const QString &id);
    // Runs the work in one transaction (many writes, one commit). False when it could not commit.
    bool inTransaction(const std::function<void()> &work);

    struct Page {
        qint64 total = 0;  // matching records before paging
        QList<QJsonObject> records;
    };
    // Filtered, sorted and paged (not selected: that is up to the caller). Nothing on a database error.
    std::optional<Page> list(const QString &collection, const ListQuery &query) const;

private:
    QString m_connectionName;
};

}  // namespace devserver

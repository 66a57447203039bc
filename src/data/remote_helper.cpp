/*
 * Builds the query of each server collection and pairs it with the reader that turns the answer
 * into records. The list loaders hand both to load, which sends the GET, runs the reader and logs
 * a failure of either step. Single records go through readRecord or readFileRecord, wrapped in
 * logFailure directly. The reader has to fit the collection's answer: arrayRecords takes a plain
 * array and pagedRecords a page object, and they differ in what they do with an answer of the
 * wrong shape.
 */
#include "remote_helper.h"

#include "errors.h"
#include "json_read.h"
#include "remote_loading.h"

#include <QJsonArray>
#include <QJsonObject>

namespace torvel {

using namespace Qt::StringLiterals;

using remote_loading::load;
using remote_loading::pagedRecords;

namespace {

// Serves both as the ascending sort direction and as the value of yes/no filters such as
// "ismaterial". Numbers in these queries are sent as strings.
const QString one = u"1"_s;
const QString pageSize = u"100"_s;

// A plain array: empty for anything else.
template<typename T>
QList<T> arrayRecords(const QJsonValue &answer)
{
    // An answer of another shape counts as "no records" and raises no error, so it is not logged
    // either. pagedRecords, in contrast, fails on anything but an object or null.
    if (!answer.isArray())
        return {};
    return recordsWithId<T>(answer.toArray(), &T::fromJson);
}

// The query for reports names no sort order, so "first" means first in the server's order. With
// two reports in the answer the second is dropped; an empty array gives nothing.
std::optional<OperationReport> firstReport(const QJsonValue &answer)
{
    const QList<OperationReport> reports = arrayRecords<OperationReport>(answer);
    if (reports.isEmpty())
        return std::nullopt;
    return reports.first();
}

// One record's answer: an object, anything else fails.
QJsonObject recordObject(const QJsonValue &answer)
{
    // A single record has no "empty" result to fall back on, so another shape throws. The loaders
    // run this inside the task given to logFailure, which is how the error reaches the log.
    if (!answer.isObject())
        throw ConversionError(u"Kein Datensatz in der Antwort"_s);
    return answer.toObject();
}

OperationFile fileRecord(const QJsonValue &answer)
{
    return OperationFile::fromJson(recordObject(answer));
}

// One GET of a record's address, read by read; a failure logged under tag and passed on.
template<typename Result>
QCoro::Task<Result> readRecord(URLType type, QString id, Result (*read)(const QJsonValue &))
{
    const QString url = recordAddress(type, id);
    const QJsonValue answer = co_await httpRequest(url);
    Result result = read(answer);
    co_return result;
}

// One file with its content, the content read straight from the answer's text.
QCoro::Task<OperationFile> readFileRecord(QString id)
{
    // The content is taken out under its field name and arrives apart from the rest of the record,
    // so fileRecord only has to read the remaining fields.
    const QString url = recordAddress(URLType::operationFiles, id);
    BytesAnswer answer = co_await httpRequestWithBytes(url, u"content"_s, true);
    OperationFile file = fileRecord(answer.value);
    // Bytes that came with the answer replace whatever content fromJson set. Without them the file
    // keeps what fromJson gave it.
    if (answer.bytes)
        file.content = std::move(answer.bytes);
    co_return file;
}

}  // namespace

QCoro::Task<OperationFile> loadSingleRemoteFile(QString fileId)
{
    // No co_await here: the function joins the tasks and returns the outer one. The id is moved
    // into the inner coroutine, which takes it by value and so still owns it after this function
    // has returned.
    return logFailure(u"operation files 2"_s, readFileRecord(std::move(fileId)));
}

QCoro::Task<QJsonObject> loadSingleRemoteDocument(QString documentId)
{
    return logFailure(u"operation documents 1"_s, readRecord(URLType::operationDocuments, std::move(documentId), &recordObject));
}

QCoro::Task<QList<Message>> loadRemoteMessages(QString operationId, int skip, bool sortDesc)
{
    // Date and time share one direction, so sortDesc reverses the whole sequence. With mixed
    // directions the days would run backwards while the times within a day still ran forwards. A
    // skip of 200 leaves out the first 200 messages and asks for at most the next 100.
    const QString order = sortDesc ? u"-1"_s : one;
    JsonParams query{
        {u"idparent"_s, operationId},        {u"$sort[datum]"_s, order}, {u"$sort[uhrzeit]"_s, order},
        {u"$skip"_s, QString::number(skip)}, {u"$limit"_s, pageSize},
    };
    return load(URLType::operationMessages, std::move(query), u"operation messages 1"_s, &pagedRecords<Message>);
}

QCoro::Task<QList<OperationFile>> loadRemoteFiles(QString operationId, bool onlyMessages)
{
    // The list is meant for choosing a file, so only these fields are requested. A file's content
    // has to be fetched with loadSingleRemoteFile.
    const QJsonArray fields{u"id"_s, u"title"_s, u"extension"_s, u"document_id"_s, u"message_id"_s};
    JsonParams query{
        {u"operation_id"_s, operationId},
        {u"$sort[title]"_s, one},
        {u"$select"_s, fields},
    };
    // A bare "message_id[$ne]" asks for the files that belong to a message.
    if (onlyMessages)
        query.insert(u"message_id[$ne]"_s, QJsonValue());
    return load(URLType::operationFiles, std::move(query), u"operation files 1"_s, &arrayRecords<OperationFile>);
}

QCoro::Task<QList<Subcase>> loadRemoteSubcases()
{
    JsonParams query{{u"$sort[kuerzel]"_s, one}};
    return load(URLType::subcases, std::move(query), u"subcases 1"_s, &arrayRecords<Subcase>);
}

QCoro::Task<std::optional<OperationReport>> loadRemoteReport(QString operationId)
{
    JsonParams query{{u"operation_id"_s, operationId}};
    return load(URLType::operationReports, std::move(query), u"operation report 1"_s, &firstReport);
}

QCoro::Task<QList<Engine>> loadRemoteEngines()
{
    JsonParams query{
        {u"funktionstuechtig"_s, one},
        {u"$sort[funkrufname]"_s, one},
    };
    return load(URLType::engines, std::move(query), u"operation engines 3"_s, &pagedRecords<Engine>);
}

QCoro::Task<QList<OperationEngine>> loadRemoteOperationEngines(QString operationId)
{
    JsonParams query{
        {u"idparent"_s, operationId},
        {u"$sort[funkrufname]"_s, one},
    };
    return load(URLType::operationEngines, std::move(query), u"operation engines 1"_s, &pagedRecords<OperationEngine>);
}

QCoro::Task<QList<Strip>> loadRemoteStrips(QString operationId, int skip)
{
    JsonParams query{
        {u"idparent"_s, operationId},        {u"$sort[datum]"_s, one},
        {u"$sort[uhrzeit]"_s, one},          {u"$sort[alarmschleife]"_s, one},
        {u"$skip"_s, QString::number(skip)}, {u"$limit"_s, pageSize},
    };
    return load(URLType::operationStrips, std::move(query), u"operation messages 2"_s, &pagedRecords<Strip>);
}

QCoro::Task<QList<OperationPersonal>> loadOperationPersonal(QString operationId, bool onlyCertificate, bool onlyFullTime)
{
    JsonParams query{
        {u"idparent"_s, operationId},
        {u"$sort[name1]"_s, one},
        {u"$sort[name2]"_s, one},
    };
    // One filter at most is sent: with both flags set only "torvel_fulltime" goes into the query,
    // and with neither the registrations are not narrowed.
    if (onlyFullTime)
        query.insert(u"torvel_fulltime"_s, one);
    else if (onlyCertificate)
        query.insert(u"torvel_certificate_required"_s, one);
    return load(URLType::operationPersonal, std::move(query), u"operation personal 2"_s, &pagedRecords<OperationPersonal>);
}

QCoro::Task<QList<OperationAddress>> loadRemoteOperationAddresses(QString operationId)
{
    JsonParams query{{u"idparent"_s, operationId}};
    return load(URLType::operationAddresses, std::move(query), u"operation addresses 1"_s, &pagedRecords<OperationAddress>);
}

QCoro::Task<QList<OperationOrganisation>> loadRemoteOperationOrganisations(QString operationId)
{
    JsonParams query{{u"idparent"_s, operationId}};
    return load(URLType::operationOrganisations, std::move(query), u"operation organisations 1"_s,
                &pagedRecords<OperationOrganisation>);
}

QCoro::Task<QList<Organisation>> loadRemoteOrganisations()
{
    return load(URLType::organisations, JsonParams(), u"organisations 1"_s, &pagedRecords<Organisation>);
}

QCoro::Task<QList<OperationMaterial>> loadRemoteOperationMaterials(QString operationId)
{
    JsonParams query{{u"idparent"_s, operationId}};
    return load(URLType::operationMaterials, std::move(query), u"materials 2"_s, &pagedRecords<OperationMaterial>);
}

QCoro::Task<QList<MaterialModel>> loadRemoteMaterials()
{
    JsonParams query{{u"ismaterial"_s, one}};
    return load(URLType::materials, std::move(query), u"materials 1"_s, &pagedRecords<MaterialModel>);
}

QCoro::Task<QList<TaskforceMessage>> loadRemoteTaskforceMessages()
{
    return load(URLType::taskforceMessages, JsonParams(), u"taskforce messages 1"_s, &pagedRecords<TaskforceMessage>);
}

QCoro::Task<QList<TaskforceReporter>> loadRemoteTaskforceReporters()
{
    return load(URLType::taskforceReporters, JsonParams(), u"taskforce reporters 1"_s, &pagedRecords<TaskforceReporter>);
}

}  // namespace torvel

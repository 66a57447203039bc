// Every record's fromJson and the list readers, fed with a server answer. The first byte
// chooses the reader, the rest is the answer's body.

#include "fuzz_support.h"

#include "document_model.h"
#include "engine_model.h"
#include "material_model.h"
#include "operation_file_model.h"
#include "operation_report_model.h"
#include "organisation_model.h"
#include "paged_records.h"
#include "personal_registration.h"
#include "personal_model.h"
#include "remote_logs.h"
#include "report_operation_model.h"
#include "subcase_model.h"
#include "taskforce_message_model.h"
#include "taskforce_reporter_model.h"
#include "user_model.h"

using namespace torvel;

namespace {

// A page read strictly, as the detail loaders read it.
template<typename T>
void paged(const QJsonValue &answer)
{
    pageRecords<T>(answer, &T::fromJson, PageReading::strict);
}

// The operation lists: anything but an object is an empty page.
void operations(const QJsonValue &answer)
{
    pageRecords<Operation>(answer, &Operation::fromJson, PageReading::lenient);
}

void operationsByIds(const QJsonValue &answer)
{
    pageRecords<QJsonObject>(
        answer, [](const QJsonObject &element) { return element; }, PageReading::lenient);
}

void user(const QJsonValue &answer)
{
    User::fromJson(answer);
}

// A plain array, as the loaders of files, keywords and reports read it.
template<typename T>
void listed(const QJsonValue &answer)
{
    if (answer.isArray())
        recordsWithId<T>(answer.toArray(), &T::fromJson);
}

void departmentPersons(const QJsonValue &answer)
{
    personsByName(answer);
}

void keyHolder(const QJsonValue &answer)
{
    firstHolder(answer);
}

void reportOperation(const QJsonValue &answer)
{
    if (answer.isObject())
        ReportOperation::fromJson(answer.toObject()).toString();
}

void notes(const QJsonValue &answer)
{
    remoteLogs(answer);
}

void noteEntries(const QJsonValue &answer)
{
    remoteEntries(answer);
}

void (*const readers[])(const QJsonValue &) = {
    paged<OperationEngine>,
    paged<Engine>,
    paged<OperationAddress>,
    paged<OperationOrganisation>,
    paged<Organisation>,
    paged<MaterialModel>,
    paged<OperationMaterial>,
    listed<OperationFile>,
    paged<Document>,
    paged<Message>,
    paged<Strip>,
    listed<OperationReport>,
    listed<Subcase>,
    paged<OperationPersonal>,
    operations,
    operationsByIds,
    paged<Personal>,
    paged<Department>,
    user,
    reportOperation,
    departmentPersons,
    keyHolder,
    notes,
    noteEntries,
    paged<TaskforceMessage>,
    paged<TaskforceReporter>,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::prepare();
    if (size < 1)
        return 0;
    const auto &reader = readers[data[0] % std::size(readers)];
    if (const std::optional<QJsonValue> answer = fuzz::answerOf(fuzz::bytesOf(data + 1, size - 1))) {
        try {
            reader(*answer);
        } catch (const ConversionError &) {
            // A reader fails with its error: the answer is refused.
        }
    }
    fuzz::forgetInput();
    return 0;
}

#pragma once

// The keys and value kinds the client requires when it reads each record from the server,
// written down as tables to check the server's answers with. Independent of the client's code.

#include <QJsonObject>
#include <QStringList>

namespace recordrules {

enum class Record {
    Operation,      // a list element of "operations"
    FullOperation,  // one operation with its eight embedded pages
    OperationEngine,
    Engine,
    OperationAddress,
    OperationOrganisation,
    MaterialModel,
    OperationMaterial,
    OperationFile,
    Document,
    Message,
    Strip,
    OperationReport,
    Subcase,
    OperationPersonal,
    Personal,   // read from the nested "personal" when there is one
    MenuEntry,  // departments, organisations, staff subjects and reporters
    Note,       // operation-logs
    NoteEntry,  // operation-log-entries
};

// Why the record would not read, one line per broken key; empty when it reads.
QStringList problems(const QJsonObject &record, Record kind);

}  // namespace recordrules

#pragma once

// "Notizen": the notes of an operation, each a headline with its text in one entry. Where the
// app keeps a local database they are read from it (notes marked deleted left out) and a row
// opens the note's editor; on Windows they are read from the server and only shown.

#include "editor_page_controller.h"
#include "list_page.h"
#include "local_operation_log_entry_model.h"
#include "local_operation_log_model.h"

#include <QHash>

#include <optional>

namespace torvel {

// A note's row: its creation, its headline and, small, the text of its first entry.
Row logListButton(const LocalOperationLog &log, const std::optional<QList<LocalOperationLogEntry>> &entries);

// Where a note of the device stands, by the "updated" the last synchronisation agreed on (none:
// it never reached the server): a marker "nur auf diesem Gerät", "geändert" or "übermittelt",
// and "Konfliktkopie" for the copy a synchronisation made of a note changed on both sides.
QList<RowListModel::Marker> logMarkers(const LocalOperationLog &log, std::optional<qint64> agreed);

class LocalLogsPageController : public torvel::RecordListTabController {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit LocalLogsPageController(QObject *parent = nullptr);

    // The entries loaded with each note, by the note's id; a note whose entries could not be
    // read has none.
    const QHash<QString, QList<LocalOperationLogEntry>> &entries() const { return m_entries; }

protected:
    QCoro::Task<QList<ListedRecord>> loadOperationRecords(QString operationId) override;
    QVariantMap tapArguments(const ListedRecord &record) const override;
    bool command(const QString &command) override;

private:
    QCoro::Task<QList<ListedRecord>> localNotes(QString operationId);
    QCoro::Task<QList<ListedRecord>> serverNotes(QString operationId);

    const bool m_local;
    QHash<QString, QList<LocalOperationLogEntry>> m_entries;
};

// "Neue Notiz" / "Notiz bearbeiten": the headline ("Bezeichnung") and the text ("Inhalt") of a
// note, both required. Saving writes the note and its entry into the local database without
// waiting (the list reads them after the page closed: the database keeps the order of its
// statements); a changed note keeps its creation and takes the time of saving as its change.
// Deleting marks the note deleted; it stays until the synchronisation removed it on the server.
class LocalLogEditPageController : public torvel::EditorPageController {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit LocalLogEditPageController(QObject *parent = nullptr);

    static const QString headlineKey;
    static const QString contentKey;

protected:
    void opened(const QVariantMap &arguments) override;
    QString heading() const override;
    QString saveTag() const override { return QString(); }
    SaveMode saveMode() const override { return SaveMode::withoutWaiting; }
    QCoro::Task<QVariant> submit() override;
    QCoro::Task<void> erase() override;

private:
    QList<LocalOperationLogEntry> m_entries;
};

}  // namespace torvel

#pragma once

// The three sheets of the staff message log.
//
// - TaskforceMessageAddSheetController: a new message of the staff operation ("operation"):
//   event time (at most the moment the sheet opened; left as it is, the time of saving is
//   taken), type (0 "Information" unless chosen), sender (required, the predefined "reporters"
//   offered), receiver (the same offers), subject (the predefined "subjects"), text (required)
//   and attachments chosen with the file chooser ("Auswählen", each choice adding to the files
//   chosen before; the field shows the file's name, "mehrere..." for several, the clear icon
//   drops them). Saving POSTs the message, then each
//   attachment, one after the other, with the new message's id; the sheet closes with the
//   Message. A failure of any of them keeps the sheet open ("Fehler beim Speichern"); what was
//   posted stays on the server.
// - TaskforceMessageShowSheetController: one "message" with its attachments ("files"): the rows
//   date, type, sender, receiver, subject, text, and a button per attachment that loads it and
//   opens it from the attachments folder.
// - TaskforceFilterDateSheetController: the log's date range ("from", "to"): a switch and a
//   date field for each bound; "Anwenden" closes with the DateBounds.

#include "date_bounds.h"
#include "file_helper.h"
#include "message_model.h"
#include "operation_file_model.h"
#include "sheet_controller.h"

#include <QStringList>

namespace torvel {

class TaskforceMessageAddSheetController : public torvel::SheetController {
    Q_OBJECT
    QML_ELEMENT
    // What the attachment field shows: the chosen file's name, "mehrere..." or nothing.
    Q_PROPERTY(QString attachmentName READ attachmentName NOTIFY filesChanged)
public:
    static const QString timeKey;
    static const QString typeKey;
    static const QString senderKey;
    static const QString receiverKey;
    static const QString subjectKey;
    static const QString textKey;
    static const QString attachmentKey;

    explicit TaskforceMessageAddSheetController(QObject *parent = nullptr);

    QString attachmentName() const;
    const QList<PickedFile> &files() const { return m_files; }

    // "Auswählen" and the attachment field's clear icon.
    Q_INVOKABLE void selectFiles() { launch(this, pickFiles()); }
    Q_INVOKABLE void removeFiles();

    // The step behind selectFiles(); awaited directly by tests.
    QCoro::Task<void> pickFiles();

signals:
    void filesChanged();

protected:
    void opened(const QVariantMap &arguments) override;
    QCoro::Task<std::optional<QVariant>> work() override;
    QString failureTag() const override;

private:
    QDateTime m_openedAt;
    QList<PickedFile> m_files;
    QStringList m_paths;  // where each chosen file was read from
};

class TaskforceMessageShowSheetController : public torvel::SheetController {
    Q_OBJECT
    QML_ELEMENT
    // The rows: [{caption, value}] from "Datum" to "Nachricht".
    Q_PROPERTY(QVariantList rows READ rows NOTIFY argumentsChanged)
    // The titles of the attachments, in order; and their row's caption ("Anhang", "Anhänge").
    Q_PROPERTY(QStringList attachmentTitles READ attachmentTitles NOTIFY argumentsChanged)
    Q_PROPERTY(QString attachmentCaption READ attachmentCaption NOTIFY argumentsChanged)
public:
    explicit TaskforceMessageShowSheetController(QObject *parent = nullptr);

    QVariantList rows() const;
    QStringList attachmentTitles() const;
    QString attachmentCaption() const;

    // A tap on an attachment's button.
    Q_INVOKABLE void download(int index) { launch(this, downloadFile(index)); }
    QCoro::Task<void> downloadFile(int index);

protected:
    void received(const QVariantMap &arguments) override;
    QCoro::Task<std::optional<QVariant>> work() override;

private:
    Message m_message;
    QList<OperationFile> m_files;
};

class TaskforceFilterDateSheetController : public torvel::SheetController {
    Q_OBJECT
    QML_ELEMENT
public:
    static const QString fromSetKey;
    static const QString fromKey;
    static const QString toSetKey;
    static const QString toKey;

    explicit TaskforceFilterDateSheetController(QObject *parent = nullptr);

protected:
    void opened(const QVariantMap &arguments) override;
    bool counts(const QString &key) const override;
    QCoro::Task<std::optional<QVariant>> work() override;

private:
    // A switch turned: off drops its bound, on without a bound takes the time the sheet opened.
    void followSwitches();

    QDateTime m_openedAt;
    bool m_fromSet = false;
    bool m_toSet = false;
};

}  // namespace torvel

#pragma once

// "Dateien": the attachments of an operation, uploads of files and pictures from the title
// bar's buttons, and the editor that shows, renames, deletes and downloads one attachment.

#include "editor_page_controller.h"
#include "list_page.h"
#include "operation_file_model.h"

#include <QUrl>

namespace torvel {

// The row of an attachment: its title and, small, "Dateinformat: <extension>".
Row fileListButton(const OperationFile &file);

// Whether an attachment is shown as a picture: its extension is exactly one of the lower-case
// picture extensions, with or without the leading dot ("JPG" is none).
bool isPictureExtension(const QString &extension);

// The extension a chosen file is uploaded with: the text after the name's last "." with the
// dot, as it is written; a name without "." gives "." and the whole name.
QString uploadExtension(const QString &name);

// Commands "pickFiles" and "pickImages" (the latter not on Windows): the chosen files are read
// first (one that cannot be read sends nothing: "Datei kann nicht verwendet werden"), then sent
// one after the other behind "Hochladen..."; a failed upload leaves the rest unsent, is logged
// under "pick files" and answered with "Fehler beim Upload" (an error status of the server) or
// "Datei kann nicht verwendet werden". The list reloads afterwards when anything was sent.
class FilesPageController : public torvel::RecordListTabController {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit FilesPageController(QObject *parent = nullptr);

    // The upload behind the commands; awaited directly by tests.
    QCoro::Task<void> upload(bool pictures);

protected:
    QCoro::Task<QList<ListedRecord>> loadOperationRecords(QString operationId) override;
    bool command(const QString &command) override;
};

// The attachment editor: "Bezeichnung" (saved by PATCH of the title, log tag "operation files
// 2"), "Speicherort" of a linked document (read-only, "Laden..." until known), the picture of a
// picture attachment (tap to load), and "Downloaden", which loads the content at most once per
// opening and saves it under a plain name in the attachments folder. A failed delete is logged
// under "operation files 3".
class FilesEditPageController : public torvel::EditorPageController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isPicture READ isPicture NOTIFY fileChanged)
    Q_PROPERTY(bool hasDocument READ hasDocument NOTIFY fileChanged)
    Q_PROPERTY(bool fileLoading READ fileLoading NOTIFY loadingChanged)
    // The picture's content as a data address; empty until loaded.
    Q_PROPERTY(QUrl picture READ picture NOTIFY loadingChanged)
    Q_PROPERTY(bool pictureLoaded READ pictureLoaded NOTIFY loadingChanged)
public:
    static const QString titleKey;
    static const QString locationKey;

    explicit FilesEditPageController(QObject *parent = nullptr);

    bool isPicture() const;
    bool hasDocument() const;
    bool fileLoading() const { return m_loading; }
    QUrl picture() const { return m_picture; }
    bool pictureLoaded() const { return !m_picture.isEmpty(); }
    // The path of the last download; empty before.
    const QString &downloadedPath() const { return m_downloaded; }

    // The view's actions: a tap on the picture's place, "Downloaden".
    Q_INVOKABLE void loadPicture() { launch(this, loadFile()); }
    Q_INVOKABLE void download() { launch(this, downloadFile()); }

    // The steps behind them; awaited directly by tests.
    QCoro::Task<void> loadFile();
    QCoro::Task<void> downloadFile();
    QCoro::Task<void> loadLocation();

signals:
    void fileChanged();
    void loadingChanged();
    void fileLoadEnded();

protected:
    void opened(const QVariantMap &arguments) override;
    QString saveTag() const override;
    QString deleteTag() const override;
    std::optional<QString> refusal() const override;
    QCoro::Task<QVariant> submit() override;

private:
    // The attachment with its content: loaded once, later calls (also one while a load is under
    // way) share it; nothing when the load failed (logged by the loader).
    QCoro::Task<std::optional<OperationFile>> fullFile();

    std::optional<OperationFile> m_file;  // as listed
    std::optional<OperationFile> m_full;
    bool m_loading = false;
    QUrl m_picture;
    QString m_downloaded;
};

}  // namespace torvel

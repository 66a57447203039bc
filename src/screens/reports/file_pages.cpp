/*
 * Lists the attachments of an operation, uploads new ones and edits or opens an existing one. In
 * the list, command() starts upload(), which picks, reads and sends the files and then reloads the
 * list. In the editor, opened() takes the listed file and starts loading its location. The full
 * file with its content is fetched through fullFile(), which keeps it in m_full and lets steps
 * that run at the same time share one request.
 */
#include "file_pages.h"

#include "app_routing.h"
#include "debug_helper.h"
#include "errors.h"
#include "file_helper.h"
#include "http_helper.h"
#include "page_action.h"
#include "plattform_helper.h"
#include "record_writer.h"
#include "remote_helper.h"
#include "ui_port.h"

#include <QCoro/QCoroSignal>
#include <QImageReader>
#include <QJsonObject>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

// Used by both the list and the editor's record kind, so the two stay in step.
const QString fileKey = u"file"_s;
const QString uploadTag = u"pick files"_s;
const QString serverFailure = u"Fehler beim Upload"_s;
const QString unusableFile = u"Datei kann nicht verwendet werden"_s;

// A document id as the listing gives it: "null" (or nothing) when the file has none.
bool isDocumentId(const QString &id)
{
    return !id.isEmpty() && id != u"null";
}

}  // namespace

Row fileListButton(const OperationFile &file)
{
    Row row;
    row.lines << file.title << u"Dateiformat: "_s + file.extension;
    row.firstSmallLine = 1;
    return row;
}

bool isPictureExtension(const QString &extension)
{
    // Both spellings, with and without the dot, are listed because the comparison is exact. It
    // also heeds case: "PNG" is not taken as a picture.
    static const QStringList pictures{u"jpg"_s, u".jpg"_s, u"jpeg"_s, u".jpeg"_s, u"gif"_s, u".gif"_s, u"png"_s, u".png"_s};
    return pictures.contains(extension, Qt::CaseSensitive);
}

QString uploadExtension(const QString &name)
{
    // The part after the last dot counts: "scan.tar.gz" gives ".gz". A name without a dot is used
    // whole, so "README" gives ".README".
    const qsizetype dot = name.lastIndexOf(u'.');
    return u'.' + (dot < 0 ? name : name.mid(dot + 1));
}

FilesPageController::FilesPageController(QObject *parent)
    // The loader logs a failure under "operation files 1"; the list shows its error screen.
    : RecordListTabController(
        [] {
            // The lambda is called on the spot, because the options must be changed before the
            // base class is constructed with them.
            ListPageOptions options = recordListOptions(u"Lade Dateien..."_s);
            options.loadingInPlace = true;
            options.failureToast.clear();
            return options;
        }(),
        Routes::reportsOperationsFilesEdit, fileKey, parent)
{
}

QCoro::Task<QList<RecordListTabController::ListedRecord>> FilesPageController::loadOperationRecords(QString operationId)
{
    const QList<OperationFile> files = co_await loadRemoteFiles(operationId);
    co_return listedRecords(files, fileListButton);
}

bool FilesPageController::command(const QString &command)
{
    // Returning true marks the command as taken. The upload runs on after that, so true says
    // nothing about its outcome.
    if (command == u"pickFiles") {
        launch(this, upload(false));
        return true;
    }
    if (command == u"pickImages") {
        // Windows has no picture library to pick from; the command is taken and does nothing.
        if (!platformIsWindows())
            launch(this, upload(true));
        return true;
    }
    return RecordListTabController::command(command);
}

QCoro::Task<void> FilesPageController::upload(bool pictures)
{
    PageGuard page(this);
    QStringList paths;
    if (pictures)
        paths = co_await uiPort().pickImages();
    else
        paths = co_await uiPort().pickFiles();
    page.check();
    if (paths.isEmpty())
        co_return;
    const QString operationId = operation().id;
    OverlayGuard overlay(u"Hochladen..."_s);

    // Every chosen file is read before anything is sent: one that cannot be read sends none.
    std::optional<QList<PickedFile>> files = readPickedFiles(paths, uploadTag);
    if (!files) {
        overlay.dismiss();
        uiPort().showError(unusableFile);
        co_return;
    }

    // One after the other; a failure leaves the rest unsent.
    bool sent = false;
    // settle() hands a failure back as a value instead of throwing it, so the code after the loop
    // can still remove the overlay, report the failure and reload the list.
    std::exception_ptr failure;
    for (PickedFile &file : *files) {
        const QString extension = uploadExtension(file.name);
        // The bytes are moved out of the picked file, so its entry must not be used for its
        // content afterwards.
        QCoro::Task<QJsonValue> posting = addFileToDatabase(operationId, file.name, extension, std::move(file.bytes));
        failure = (co_await settle(std::move(posting))).failure;
        if (failure)
            break;
        sent = true;
    }
    page.check();
    overlay.dismiss();
    if (failure) {
        // The log gets the error's own text; the user sees one of two fixed messages, depending on
        // whether the failure came from HTTP.
        addLogMessage(uploadTag, errorText(failure));
        uiPort().showError(isHttpError(failure) ? serverFailure : unusableFile);
    }
    // A partial success counts too: when the second of three files fails, the first is already on
    // the server and has to appear in the list.
    if (sent)
        co_await reloadList();
}

const QString FilesEditPageController::titleKey = u"title"_s;
const QString FilesEditPageController::locationKey = u"dokument"_s;

FilesEditPageController::FilesEditPageController(QObject *parent)
    : EditorPageController({{locationKey, u"Speicherort"_s, FormField::Info, QString(), u"Laden..."_s},
                            {titleKey, u"Bezeichnung"_s, FormField::Text, u"Bitte geben Sie eine Bezeichnung ein"_s}},
                           parent)
{
    setRecordKind(recordKind<OperationFile>(fileKey, u"Datei"_s, URLType::operationFiles));
}

QString FilesEditPageController::saveTag() const
{
    return u"operation files 2"_s;
}

QString FilesEditPageController::deleteTag() const
{
    return u"operation files 3"_s;
}

bool FilesEditPageController::isPicture() const
{
    return m_file && isPictureExtension(m_file->extension);
}

bool FilesEditPageController::hasDocument() const
{
    return m_file && isDocumentId(m_file->documentId);
}

void FilesEditPageController::opened(const QVariantMap &)
{
    // Stays empty when the page was opened without a file; the title is then empty, nothing is
    // loaded and refusal() turns down a save.
    m_file = editedRecord<OperationFile>();
    emit fileChanged();
    setValues({{titleKey, m_file ? m_file->title : QString()}});
    if (hasDocument())
        launch(this, loadLocation());
    // On Windows the content is loaded at once. On other platforms opened() does not load it, and
    // downloadFile() fetches it when needed.
    if (m_file && platformIsWindows())
        launch(this, loadFile());
}

QCoro::Task<void> FilesEditPageController::loadLocation()
{
    PageGuard page(this);
    // Needs m_file to be set; opened() starts this step only when hasDocument() has confirmed
    // that.
    const QString documentId = m_file->documentId;
    const QString logged;  // the loader logs under "operation documents 1"
    const std::optional<QJsonObject> document = co_await attempt(logged, loadSingleRemoteDocument(documentId));
    page.check();
    if (!document)
        co_return;
    // The hint is replaced only by a string that is not empty; another JSON type or an absent
    // entry leaves it as it was.
    const QJsonValue location = document->value(u"dokument"_s);
    if (location.isString() && !location.toString().isEmpty())
        setHint(locationKey, location.toString());
}

QCoro::Task<std::optional<OperationFile>> FilesEditPageController::fullFile()
{
    PageGuard page(this);
    // A file loaded once is answered from m_full without a new request. A failed load leaves
    // m_full empty, so a later call tries again.
    if (m_full) {
        std::optional<OperationFile> held = m_full;
        co_return held;
    }
    if (!m_file)
        co_return std::nullopt;
    if (m_loading) {
        // Another step loads it already: share its answer.
        co_await qCoro(this, &FilesEditPageController::fileLoadEnded);
        page.check();
        std::optional<OperationFile> held = m_full;
        co_return held;
    }
    // Set before the first wait of this path, so that a second caller takes the branch above and
    // does not send its own request.
    m_loading = true;
    emit loadingChanged();
    const QString id = m_file->id;
    const QString logged;  // the loader logs under "operation files 2"
    std::optional<OperationFile> loaded = co_await attempt(logged, loadSingleRemoteFile(id));
    page.check();
    // The result and the flag are stored before the signals below: a waiting caller reads m_full
    // as soon as fileLoadEnded wakes it, and would otherwise find it empty. This also holds after
    // a failure, when waiting callers get an empty answer and do not wait forever.
    m_full = loaded;
    m_loading = false;
    // Builds a data URL that holds the picture itself. The leading dot is cut off, so ".png" and
    // "png" both give "data:image/png;base64," followed by the content.
    if (m_full && m_full->content && isPicture())
        m_picture = QUrl(u"data:image/"_s + m_full->extension.mid(m_full->extension.startsWith(u'.') ? 1 : 0) + u";base64,"_s
                         + QString::fromLatin1(m_full->content->toBase64()));
    emit loadingChanged();
    emit fileLoadEnded();
    co_return loaded;
}

QCoro::Task<void> FilesEditPageController::loadFile()
{
    PageGuard page(this);
    // Nothing to do while a load is running or once the picture is there.
    if (m_loading || !m_picture.isEmpty())
        co_return;
    co_await fullFile();
}

QCoro::Task<void> FilesEditPageController::downloadFile()
{
    PageGuard page(this);
    if (!m_file)
        co_return;
    std::optional<OperationFile> file;
    {
        // The block limits the overlay's life to the loading; it is gone before an error is shown
        // or the file is saved and opened. If opened() has already started a load, fullFile()
        // waits for that one.
        OverlayGuard overlay(u"Laden..."_s);
        file = co_await fullFile();
        page.check();
    }
    if (!file) {
        uiPort().showError(u"Fehler beim Laden"_s);
        co_return;
    }
    QByteArray bytes = file->content.value_or(QByteArray());
    const QString id = file->id;
    const QString extension = file->extension;
    QCoro::Task<QString> saving = saveAndOpenAttachment(std::move(bytes), id, extension);
    const std::optional<QString> path = co_await attempt(u"operation files 2"_s, std::move(saving));
    page.check();
    if (!path) {
        uiPort().showError(u"Datei kann nicht gespeichert werden"_s);
        co_return;
    }
    m_downloaded = *path;
}

std::optional<QString> FilesEditPageController::refusal() const
{
    // An attachment is added by uploading it from the list; without one there is nothing to save.
    if (!m_file)
        return QString();
    return std::nullopt;
}

QCoro::Task<QVariant> FilesEditPageController::submit()
{
    const QString id = m_file->id;
    // Only the title is sent, as it is the one value that can be edited here; its key doubles as
    // the name in the body. m_file is set, since refusal() turns down a page without a file.
    const JsonParams body{{titleKey, text(titleKey)}};
    co_await patchRecord(URLType::operationFiles, id, body);
    co_return QVariant();
}

}  // namespace torvel

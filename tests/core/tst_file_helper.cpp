/*
 * Checks how files are named, saved, opened and read back, against a real but separate data
 * directory. initTestCase() switches to the test locations, and init() empties the directory and
 * installs a launcher that only records paths, so each test and each data row starts from nothing
 * and opens no program. The tests then compare the returned path, the bytes on disk, the folder
 * contents and m_launched. One test puts the default launcher back and catches its URL with
 * UrlRecorder.
 */
#include "errors.h"
#include "file_helper.h"
#include "file_opener_mobile.h"

#include "await.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>

using namespace torvel;

namespace {
// A file that cannot be opened reads as empty, so a comparison with real content fails without a
// separate check.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden entries are listed too, so a stray temporary file would show up. The list is sorted by
// name, which the comparisons rely on.
QStringList entries(const QString &directory)
{
    return QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}
}  // namespace

// Receives the URLs the default launcher hands to QDesktopServices.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls.append(url); }
};

class TestFileHelper : public QObject {
    Q_OBJECT

    QString m_appData;
    // What the recording launcher received, in order; a file opened twice is listed twice.
    QStringList m_launched;

private slots:
    void initTestCase()
    {
        // Test mode has to be on before the location is asked for, because init() deletes that
        // directory with everything in it.
        QStandardPaths::setTestModeEnabled(true);
        m_appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    }

    void init()
    {
        // Removing a directory that does not exist counts as success, so this also holds for the
        // first test.
        QVERIFY(QDir(m_appData).removeRecursively());
        m_launched.clear();
        setFileLauncher([this](const QString &path) { m_launched.append(path); });
    }

    void cleanupTestCase()
    {
        // The recording launcher captures this object, so it must not stay installed after the
        // tests.
        setFileLauncher({});
        QDir(m_appData).removeRecursively();
    }

    void documentsDirectoryCreatedOnDemand()
    {
        // init() has removed the whole tree, so the folder found below can only come from
        // documentsDirectory().
        QVERIFY(!QFileInfo::exists(m_appData));
        const QString directory = documentsDirectory();
        QCOMPARE(directory, m_appData + "/documents");
        QVERIFY(QFileInfo(directory).isDir());
    }

    void savesInsideDocuments_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "einsatz_42.pdf"
                               << "einsatz_42.pdf";
        QTest::newRow("umlaut and space") << "Bericht März.pdf"
                                          << "Bericht März.pdf";
        QTest::newRow("relative traversal") << "../../etc/passwd"
                                            << "passwd";
        // Backslashes have to separate folders on every platform, not only on Windows: only the
        // part after the last one remains.
        QTest::newRow("backslash traversal") << "..\\..\\x.pdf"
                                             << "x.pdf";
        QTest::newRow("absolute path") << "/abs/path.pdf"
                                       << "path.pdf";
        QTest::newRow("empty") << ""
                               << "Datei";
        QTest::newRow("parent") << ".."
                                << "Datei";
        QTest::newRow("only dots") << "..."
                                   << "Datei";
        // Nothing follows the last separator, so the name is empty and the fallback is used rather
        // than the folder's name.
        QTest::newRow("trailing separator") << "anhang/"
                                            << "Datei";
        QTest::newRow("control characters") << "a\tb\r\n.pdf"
                                            << "ab.pdf";
        // The part after the slash is two control characters, each followed by a dot. Without them
        // it is "..", so names of only dots have to be recognised after the control characters are
        // removed, not before.
        QTest::newRow("dots behind control characters") << "x/\x01.\x02."
                                                        << "Datei";
    }

    void savesInsideDocuments()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, expected);
        // The explicit length keeps the zero byte and what follows it; without it the array would
        // end before the zero.
        const QByteArray bytes("%PDF-1.4 \x00\xff", 12);

        const QString path = await(saveAndOpenFile(bytes, fileName));

        // documentFilePath() has to predict the same path from the raw name that saving really
        // used.
        QCOMPARE(path, documentFilePath(fileName));
        QCOMPARE(QFileInfo(path).fileName(), expected);
        QCOMPARE(readAll(path), bytes);
        // Nothing was written anywhere else below the application's data directory.
        QCOMPARE(entries(m_appData), QStringList{"documents"});
        QCOMPARE(entries(documentsDirectory()), QStringList{expected});
        QCOMPARE(m_launched, QStringList{path});
    }

    // A downloaded attachment is saved in the attachments folder under a plain name of its id
    // and extension, whatever the server sent as either: never outside, never another file.
    void attachmentsKeepToTheirFolder_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "f-1_a"
                               << ".pdf"
                               << "f-1_a.pdf";
        QTest::newRow("extension without a dot, upper case") << "f1"
                                                             << "JPG"
                                                             << "f1.JPG";
        // Slashes become %2F and dots %2E, so "/../../x" turns into one long plain name instead of
        // a path.
        QTest::newRow("traversal") << "/../../x"
                                   << ".pdf"
                                   << "%2F%2E%2E%2F%2E%2E%2Fx.pdf";
        // Only the leading dot of the extension is taken as the separator; the rest, "/../../y",
        // is encoded like an id.
        QTest::newRow("traversal in the extension") << "f1"
                                                    << "./../../y"
                                                    << "f1.%2F%2E%2E%2F%2E%2E%2Fy";
        QTest::newRow("control characters") << "a\tb"
                                            << ".t\nxt"
                                            << "a%09b.t%0Axt";
        // Characters outside ASCII are encoded by their UTF-8 bytes: "ö" is C3 B6.
        QTest::newRow("umlaut") << "Lösch"
                                << ".pdf"
                                << "L%C3%B6sch.pdf";
        // A lone percent sign stands for the empty id. In encoded text two hex digits follow each
        // percent sign, so no other id can produce it.
        QTest::newRow("empty id") << ""
                                  << ".pdf"
                                  << "%.pdf";
        QTest::newRow("empty id and extension") << ""
                                                << ""
                                                << "%.";
        QTest::newRow("the print preview's name") << "Druckvorschau"
                                                  << ".pdf"
                                                  << "Druckvorschau.pdf";
    }

    void attachmentsKeepToTheirFolder()
    {
        QFETCH(QString, id);
        QFETCH(QString, extension);
        QFETCH(QString, expected);
        // Saved first and in the folder above, so that an attachment of the same name would be
        // caught overwriting it.
        const QString preview = await(saveAndOpenFile("Vorschau", "Druckvorschau.pdf"));

        const QString path = await(saveAndOpenAttachment("Anhang", id, extension));

        QCOMPARE(QFileInfo(path).fileName(), expected);
        QCOMPARE(QFileInfo(path).absolutePath(), attachmentsDirectory());
        QCOMPARE(readAll(path), "Anhang");
        QCOMPARE(readAll(preview), "Vorschau");
        // The attachments folder lies inside the documents folder, so it is listed there beside
        // the preview, and nothing else may be.
        QCOMPARE(entries(documentsDirectory()), (QStringList{"Anhänge", "Druckvorschau.pdf"}));
        QCOMPARE(entries(attachmentsDirectory()), QStringList{expected});
    }

    // Ids that differ never share a file name.
    void attachmentNamesNeverCollide()
    {
        // Pairs that a careless encoding would merge: if "%" were left alone, "a.b" and "a%2Eb"
        // would both become "a%2Eb". The empty id is paired with "%" for the same reason.
        const QStringList ids{"a.b", "a%2Eb", "a_b", "a/b", "a%2Fb", "", "%", ".", "%2E"};
        QSet<QString> names;
        for (const QString &id : ids)
            names.insert(attachmentFileName(id, ".pdf"));
        // The set drops duplicates, so nine names for nine ids means that no two are equal.
        QCOMPARE(names.size(), ids.size());
        QCOMPARE(attachmentFileName("a", ".b.c"), attachmentFileName("a", "b.c"));
    }

    // A chosen file is read with its name; one that is gone, a folder or unreadable fails with
    // its name in the message.
    void readingAChosenFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("readable");
        QTest::newRow("file") << "file" << true;
        QTest::newRow("file URL") << "url" << true;
        QTest::newRow("gone") << "gone" << false;
        QTest::newRow("folder") << "folder" << false;
        QTest::newRow("no permission") << "locked" << false;
    }

    void readingAChosenFile()
    {
        QFETCH(QString, kind);
        QFETCH(bool, readable);
        const QString folder = m_appData + "/gewählt";
        QVERIFY(QDir().mkpath(folder));
        QString path = folder + "/Foto Keller.JPG";
        const QByteArray bytes("\xff\xd8\x00jpeg", 7);
        // The kinds "file", "url" and "locked" need a real file; "gone" leaves the path empty and
        // "folder" puts a directory there.
        if (kind != "gone" && kind != "folder") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        }
        if (kind == "folder")
            QVERIFY(QDir().mkpath(path));
        // With write permission only, the file exists but its owner cannot open it for reading.
        if (kind == "locked")
            QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        if (kind == "locked" && QFile(path).open(QIODevice::ReadOnly))
            QSKIP("this user reads files without read permission (root)");
        // The same file is now named by the text of its URL, and the expected name and bytes stay
        // the same.
        if (kind == "url")
            path = QUrl::fromLocalFile(path).toString();

        if (readable) {
            const PickedFile picked = readPickedFile(path);
            QCOMPARE(picked.name, "Foto Keller.JPG");
            QCOMPARE(picked.bytes, bytes);
            return;
        }
        // Stays false both when nothing is thrown and when the message lacks the file's name, so
        // one check covers both.
        bool failed = false;
        try {
            readPickedFile(path);
        } catch (const AppError &error) {
            failed = error.text().contains("Foto Keller.JPG");
        }
        QVERIFY(failed);
    }

    void replacesExistingFile()
    {
        // The first content is longer on purpose: if the file were not cut, 19 of its 22 bytes
        // would remain behind "neu".
        const QString first = await(saveAndOpenFile("a longer first content", "liste.pdf"));
        const QString second = await(saveAndOpenFile("neu", "liste.pdf"));
        QCOMPARE(second, first);
        QCOMPARE(readAll(second), "neu");
        QCOMPARE(m_launched, (QStringList{first, first}));
    }

    void failedWriteThrowsAndOpensNothing()
    {
        // A folder that is not empty takes the target's name, so the path can neither be opened
        // for writing nor replaced by a file.
        QVERIFY(QDir().mkpath(documentsDirectory() + "/blockiert.pdf/inhalt"));

        AWAIT_THROWS(AppError, saveAndOpenFile("x", "blockiert.pdf"), error);
        QVERIFY2(error->text().contains("blockiert.pdf"), qPrintable(error->text()));
        QVERIFY(m_launched.isEmpty());
    }

    void emptyLauncherRestoresDesktopServices()
    {
        UrlRecorder recorder;
        // Qt now passes file URLs to the recorder's slot instead of starting a program of the
        // system.
        QDesktopServices::setUrlHandler("file", &recorder, "open");
        setFileLauncher({});

        const QString path = await(saveAndOpenFile("x", "anhang.txt"));

        // Removed before the comparisons, because a failing QCOMPARE returns at once and would
        // leave the handler registered for later tests.
        QDesktopServices::unsetUrlHandler("file");
        QCOMPARE(recorder.urls, QList<QUrl>{QUrl::fromLocalFile(path)});
        // The launcher from init() must no longer be called once an empty one has been set.
        QVERIFY(m_launched.isEmpty());
    }
};

QTEST_MAIN(TestFileHelper)
#include "tst_file_helper.moc"

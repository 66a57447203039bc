#include "self_test.h"

#include "accessibility_check.h"
#include "app_routing.h"
#include "clock_helper.h"
#include "http_helper.h"
#include "local_operation_model.h"
#include "operation_show_page.h"
#include "pdf_documents.h"
#include "plattform_helper.h"
#include "secure_store.h"
#include "ui_port.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>

#include <cstdio>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {
QStringList &problems()
{
    static QStringList list;
    return list;
}

// The route (and tab) being shown; its problems are listed under it.
QString &currentStep()
{
    static QString step;
    return step;
}

// The names of the operable elements read out on every step.
QStringList &spokenNames()
{
    static QStringList list;
    return list;
}

int settleMilliseconds = 300;

QtMessageHandler previousHandler = nullptr;

void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        problems() << (currentStep().isEmpty() ? message : currentStep() + u": "_s + message);
    previousHandler(type, context, message);
}

void settle(int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Adds what a screen reader could not name in the window as it is now.
void checkAccessibility(const QString &step, QObject *window)
{
    const ScreenReading reading = readOut(qobject_cast<QQuickWindow *>(window));
    for (const QString &problem : reading.problems)
        problems() << step + u": "_s + problem;
    spokenNames() << reading.names;
}

// Prints the step's line: ok when no problem was added since `before`.
void report(const QString &step, qsizetype before)
{
    std::printf("self-test %s: %s\n", qPrintable(step), problems().size() == before ? "ok" : "FAILED");
    std::fflush(stdout);
}

// The operation every page is opened with: the local copy of a server operation, as the
// operations list hands it on.
LocalOperation demoOperation()
{
    Operation operation;
    operation.id = u"0f6d2c1e-5b7a-4c3e-9d21-7a4be8f15c02"_s;
    operation.begin = currentDateTime().addSecs(-2 * 3600);
    operation.year = operation.begin.date().year();
    operation.number = 42;
    operation.subcase = u"Brand Wohnung"_s;
    operation.subcaseNumber = u"B2"_s;
    operation.comment = u"Rauch aus Fenster im 1. OG, Person vermutlich in der Wohnung"_s;
    operation.objectName = u"Mehrfamilienhaus"_s;
    operation.street = u"Lindenstraße"_s;
    operation.streetNumber = u"14"_s;
    operation.zip = u"29451"_s;
    operation.city = u"Altenbrück"_s;
    operation.report = u"Bei Eintreffen Rauch aus zwei Fenstern im 1. OG. Ein Trupp unter PA zur Menschenrettung "
                       u"vorgegangen, eine Person über den Treppenraum gerettet und dem Rettungsdienst übergeben. "
                       u"Brand mit einem C-Rohr gelöscht, Wohnung belüftet und an die Polizei übergeben."_s;
    operation.leaderFirstName = u"Jan"_s;
    operation.leaderLastName = u"Petersen"_s;
    return operation.createLocalOperation();
}

// Whether `object` was made from the QML file `view`.
bool madeFrom(const QObject *object, const QUrl &view)
{
    const QString type = view.fileName().chopped(4) + u"_QMLTYPE"_s;
    return object && QString::fromLatin1(object->metaObject()->className()).startsWith(type);
}

// Whether `item` is a tab page (its type derives from NavigationTabPage).
bool isTabPage(const QObject *item)
{
    for (const QMetaObject *type = item->metaObject(); type; type = type->superClass()) {
        if (QString::fromLatin1(type->className()).startsWith(u"NavigationTabPage_QMLTYPE"_s))
            return true;
    }
    return false;
}

// The tab pages below `item` (in the item tree, where loaders and repeaters put them) that are
// in front.
void collectTabPagesInFront(QQuickItem *item, QList<QQuickItem *> &found)
{
    if (!item)
        return;
    for (QQuickItem *child : item->childItems()) {
        if (isTabPage(child) && child->property("active").toBool())
            found << child;
        collectTabPagesInFront(child, found);
    }
}

// Brings every sub-tab of every main tab of the operation view to the front in turn; each must
// then have made its page, which is the only tab page in front, and the title names the tab and
// the operation.
void walkOperationTabs(const QString &path, QObject *window, QObject *page, const LocalOperation &operation)
{
    auto *controller = page ? page->findChild<OperationShowPageController *>() : nullptr;
    if (!controller) {
        const qsizetype before = problems().size();
        problems() << u"%1 has no OperationShowPageController"_s.arg(path);
        report(path + u" [tabs]"_s, before);
        return;
    }
    const std::vector<MyBottomNavigation> tabs = operationShowTabs(platformIsMobile());
    for (int main = 0; main < int(tabs.size()); ++main) {
        const MyBottomNavigation &mainTab = tabs.at(main);
        for (int sub = 0; sub < int(mainTab.page.subTabs.size()); ++sub) {
            const MyBottomNavigation &subTab = mainTab.page.subTabs.at(sub);
            const QString step = u"%1 [%2/%3]"_s.arg(path, mainTab.label, subTab.label);
            const qsizetype before = problems().size();
            currentStep() = step;
            controller->selectMainTab(main);
            controller->selectSubTab(sub);
            settle(settleMilliseconds);
            QList<QQuickItem *> inFront;
            collectTabPagesInFront(qobject_cast<QQuickItem *>(page), inFront);
            const QString title = subTab.label + u": "_s + operation.title() + u" - Dokumentation"_s;
            if (controller->mainIndex() != main || controller->subIndex() != sub)
                problems() << u"%1: the tab did not come to the front"_s.arg(step);
            else if (controller->title() != title)
                problems() << u"%1: the title is \"%2\""_s.arg(step, controller->title());
            else if (inFront.size() != 1 || !madeFrom(inFront.first(), subTab.page.view))
                problems() << u"%1: %2 is not the page in front"_s.arg(step, subTab.page.view.toString());
            checkAccessibility(step, window);
            report(step, before);
        }
    }
}
// The document the preview page is opened with; empty when the report cannot be made (the
// walk then sees the preview fall back, and checkDocuments() names the cause).
QByteArray previewDocument()
{
    try {
        return makeOperationReportPdf({}, ReportOperation());
    } catch (const std::exception &) {
        return QByteArray();
    }
}
}  // namespace

PageWalk walkPages(QQmlApplicationEngine &engine, const LocalOperation &operation, int settleMs)
{
    problems().clear();
    spokenNames().clear();
    settleMilliseconds = settleMs;
    previousHandler = qInstallMessageHandler(collect);
    engine.load(QUrl(u"qrc:/Torvel/Main.qml"_s));
    if (engine.rootObjects().isEmpty())
        problems() << u"Main.qml could not be loaded"_s;
    settle(settleMs);

    QObject *window = engine.rootObjects().isEmpty() ? nullptr : engine.rootObjects().first();
    QObject *stack = window ? window->findChild<QObject *>(u"pageStack"_s) : nullptr;
    // Every page gets the operation; those that show one then show it. A route whose page is
    // chosen from its arguments is opened once more with the operation as one created on this
    // device, so that each of its built views is shown.
    const QVariantMap arguments{{u"operation"_s, QVariant::fromValue(operation)}};
    LocalOperation created = operation;
    created.isLocal = true;
    const QVariantMap createdArguments{{u"operation"_s, QVariant::fromValue(created)}};
    for (const RouteEntry &route : appRouting()) {
        if (!route.registered())
            continue;
        QList<QUrl> shown;
        for (QVariantMap given : {arguments, createdArguments}) {
            // The preview shows a document: an empty report.
            if (route.path == Routes::pdfPreview)
                given.insert(u"document"_s, previewDocument());
            const std::optional<QUrl> view = route.viewFor(given);
            if (!view || shown.contains(*view))
                continue;
            shown << *view;
            const QString step = route.choices.isEmpty() ? route.path : u"%1 (%2)"_s.arg(route.path, view->fileName());
            const qsizetype before = problems().size();
            currentStep() = step;
            uiPort().replaceRoute(route.path, given);
            settle(settleMs);
            // The page in front must be the view the arguments chose.
            auto *page = stack ? stack->property("currentItem").value<QObject *>() : nullptr;
            if (!madeFrom(page, *view))
                problems() << u"%1 did not show %2"_s.arg(step, view->toString());
            checkAccessibility(step, window);
            report(step, before);
            if (route.path == Routes::reportsOperationsShow)
                walkOperationTabs(route.path, window, page, operation);
        }
        for (const ViewChoice &choice : route.choices) {
            if (choice.view && !shown.contains(*choice.view))
                problems() << u"%1: no operation of the walk chooses %2"_s.arg(route.path, choice.view->toString());
        }
    }
    currentStep().clear();
    qInstallMessageHandler(previousHandler);
    return {problems(), spokenNames()};
}

// The PDF documents are made by their module where the build has one: the app must find it (an
// installed app under its own prefix) and the module must belong to this build.
void checkDocuments()
{
    try {
        if (!makeOperationReportPdf({}, ReportOperation()).startsWith("%PDF-"))
            problems() << u"PDF: the operation report is no PDF document"_s;
    } catch (const std::exception &error) {
        problems() << u"PDF: "_s + QString::fromUtf8(error.what());
    }
}

int runSelfTest(QQmlApplicationEngine &engine)
{
    // Nothing may leave the machine: requests fail at once, nothing is stored.
    qputenv("TORVEL_SERVER_URL", "https://127.0.0.1:1/");
    resetNetworkAccess();
    setSecureStore(std::make_unique<MemoryStore>());
    walkPages(engine, demoOperation(), 300);
    checkDocuments();
    for (const QString &problem : problems())
        std::fprintf(stderr, "self-test problem: %s\n", qPrintable(problem));
    return problems().isEmpty() ? 0 : 1;
}

}  // namespace torvel

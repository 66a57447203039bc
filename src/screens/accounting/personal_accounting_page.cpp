#include "personal_accounting_page.h"

#include "page_action.h"
#include "personal_certificates.h"
#include "record_writer.h"
#include "ui_port.h"

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

MyBottomNavigation accountingTab(Icons::Code icon, const char *label, const char *view)
{
    MyNavigationWidget page;
    page.view = QUrl(u"qrc:/Torvel/screens/common/"_s + QLatin1String(view));
    return MyBottomNavigation{icon, QString::fromUtf8(label), std::move(page)};
}

JsonParams statusBody(const char *status)
{
    return JsonParams{{u"torvel_status"_s, QString::fromLatin1(status)}};
}

// The status "4" and then the certificates, whose own failures are logged where they happen.
QCoro::Task<void> closeWithCertificates(Operation operation)
{
    const QString id = operation.id;
    const JsonParams body = statusBody("4");
    co_await patchRecord(URLType::operations, id, body);
    co_await savePersonalMail(std::move(operation));
}

}  // namespace

std::vector<MyBottomNavigation> personalAccountingTabs()
{
    return {
        accountingTab(Icons::Truck, "Hauptamtlich", "FulltimeAccountingPage.qml"),
        accountingTab(Icons::Users, "Kräfte", "PersonalTimeEditPage.qml"),
        accountingTab(Icons::ClipboardCheck, "Bescheinigungen", "PersonalCertificateEditPage.qml"),
    };
}

PersonalAccountingPageController::PersonalAccountingPageController(QObject *parent)
    : TabHostController(personalAccountingTabs(), parent)
{
}

QString PersonalAccountingPageController::titlePart() const
{
    return operation().title() + u" - Personalabrechnung"_s;
}

QList<PageCommand> PersonalAccountingPageController::fixedButtons()
{
    return {PageCommand{Icons::Check, u"Abrechnung beenden"_s, [this] { launch(this, closeAccounting()); }},
            PageCommand{Icons::CircleXmark, u"Zurückweisen"_s, [this] { launch(this, sendBack()); }}};
}

QCoro::Task<void> PersonalAccountingPageController::closeAccounting()
{
    PageGuard page(this);
    const bool confirmed = co_await uiPort().confirm(
        u"Personalabrechnung beenden"_s,
        u"Sind Sie sicher, dass Sie die Personalabrechnung beenden möchten und die Arbeitgeberbescheinigungen versenden möchten?"_s,
        u"Abbrechen"_s, u"Abrechnung beenden"_s);
    page.check();
    if (!confirmed)
        co_return;
    // The server's operation: its own id, not a local copy's.
    Operation closed = operation();
    closed.id = operation().serverId();
    QCoro::Task<void> closing = closeWithCertificates(std::move(closed));
    const bool done = co_await writeStep(u"Wird beendet..."_s, u"personal accounting close 1"_s,
                                         u"Fehler beim Beenden der Abrechnung"_s, std::move(closing));
    page.check();
    if (!done)
        co_return;
    uiPort().showSuccess(u"Abrechnung beendet"_s);
    uiPort().pop(true);
}

QCoro::Task<void> PersonalAccountingPageController::sendBack()
{
    PageGuard page(this);
    const bool confirmed = co_await uiPort().confirm(
        u"Zurückweisen?"_s, u"Sind Sie sicher, dass Sie diesen Einsatz zurückweisen möchten?"_s, u"Nein"_s, u"Ja"_s);
    page.check();
    if (!confirmed)
        co_return;
    const QString id = operation().serverId();
    const JsonParams body = statusBody("1");
    QCoro::Task<QJsonValue> patch = patchRecord(URLType::operations, id, body);
    const bool sent = co_await writeStep(u"Speichern..."_s, u"operation patch 2"_s, u"Fehler beim Speichern"_s, std::move(patch));
    page.check();
    if (sent)
        uiPort().pop(true);
}

}  // namespace torvel

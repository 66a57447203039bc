/*
 * Looks up who holds the transponder whose number stands in the sheet's one field. work() ends
 * either with std::nullopt, after a failed lookup or a number without a holder, or with a QVariant
 * that closes the sheet. An engaged but empty QVariant is thus a result and not the same as
 * std::nullopt.
 */
#include "transponder_sheet.h"

#include "page_action.h"
#include "personal_registration.h"
#include "ui_port.h"

namespace torvel {

using namespace Qt::StringLiterals;

const QString TransponderSheetController::keyNumberKey = u"schluesselnummer"_s;

TransponderSheetController::TransponderSheetController(QObject *parent)
    : SheetController(
        {FormField{
            .key = keyNumberKey, .caption = u"Transponder"_s, .kind = FormField::Number, .submitsOnEnter = false, .masked = true}},
        parent)
{
}

QCoro::Task<std::optional<QVariant>> TransponderSheetController::work()
{
    PageGuard sheet(this);
    const QString unlogged;  // loadKeyHolder logs its own failure
    QCoro::Task<KeyHolder> lookup = loadKeyHolder(text(keyNumberKey));
    const std::optional<KeyHolder> holder = co_await attempt(unlogged, std::move(lookup));
    // The guard is asked after the wait and before uiPort() is used.
    sheet.check();
    if (!holder)
        co_return std::nullopt;
    if (!holder->listed) {
        co_await uiPort().myAlertDialog(false, u"Nicht gefunden"_s,
                                        u"Es konnte kein Benutzer zu diesem Transponder gefunden werden"_s);
        co_return std::nullopt;
    }
    // A listed holder that is no record closes the sheet without a person.
    const QVariant person = holder->person ? QVariant::fromValue(*holder->person) : QVariant();
    co_return person;
}

}  // namespace torvel

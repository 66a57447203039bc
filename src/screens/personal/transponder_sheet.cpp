/*
 * Looks up who holds a typed key number and returns that person as the sheet's result. work()
 * sends the number, and holder() sorts the answer into a person, an empty result or nullopt. A
 * failed lookup and an unknown key both end in nullopt, but only the unknown key raises the alert
 * here.
 */
#include "transponder_sheet.h"

#include "http_helper.h"
#include "json_params.h"
#include "page_action.h"
#include "personal_model.h"
#include "ui_port.h"

#include <QJsonArray>
#include <QJsonObject>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<QJsonValue> findKey(QString number)
{
    const QString url = serverUrl(URLType::personalKeys);
    const std::optional<JsonParams> params = JsonParams{{u"schluesselnummer"_s, number}};
    const QJsonValue answer = co_await httpRequest(url, params);
    co_return answer;
}

// The first person of a page that holds any; nothing when nobody holds the key.
std::optional<QVariant> holder(const QJsonValue &answer)
{
    const QJsonObject page = answer.toObject();
    const QJsonValue total = page.value(u"total"_s);
    const QJsonValue data = page.value(u"data"_s);
    // A total of 0 means nobody holds the key. A missing or non-numeric total does not count as 0;
    // the data array then decides.
    if (answer.isNull() || !answer.isObject() || (total.isDouble() && total.toDouble() == 0) || !data.isArray())
        return std::nullopt;
    const QJsonArray persons = data.toArray();
    // This is a filled optional around an invalid QVariant, distinct from nullopt: work() shows no
    // alert for it, and loadTransponder() finds no Personal in it.
    if (persons.isEmpty() || !persons.first().isObject())
        return QVariant();
    return QVariant::fromValue(Personal::fromJson(persons.first().toObject()));
}

}  // namespace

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
    QCoro::Task<QJsonValue> lookup = findKey(text(keyNumberKey));
    const std::optional<QJsonValue> answer = co_await attempt(u"personal keys 1"_s, std::move(lookup));
    sheet.check();
    if (!answer)
        co_return std::nullopt;
    std::optional<QVariant> found = holder(*answer);
    if (!found)
        co_await uiPort().myAlertDialog(false, u"Nicht gefunden"_s,
                                        u"Es konnte kein Benutzer zu diesem Transponder gefunden werden"_s);
    co_return found;
}

}  // namespace torvel

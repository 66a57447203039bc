#include "operation_personal_model.h"

#include "format_helper.h"
#include "model_helper.h"
#include "json_read.h"
#include "json_write.h"

using namespace json_read;

OperationPersonal OperationPersonal::fromJson(const QJsonObject &map)
{
    OperationPersonal personal;
    personal.id = optionalText(map, QStringLiteral("id"));
    personal.idparent = requireText(map, QStringLiteral("idparent"));
    personal.idpersonal = requireText(map, QStringLiteral("idpersonal"));
    personal.idpv = requireText(map, QStringLiteral("idpv"));
    personal.idgeraet = requireText(map, QStringLiteral("idgeraet"));
    personal.name2 = requireText(map, QStringLiteral("name2"));
    personal.name1 = requireText(map, QStringLiteral("name1"));
    personal.funktion = requireText(map, QStringLiteral("funktion"));
    personal.art = requireText(map, QStringLiteral("art"));
    personal.funkrufname = requireText(map, QStringLiteral("funkrufname"));
    personal.typ = requireText(map, QStringLiteral("typ"));
    personal.startTime = parseDateTimeString(map, QStringLiteral("vondatum"), QStringLiteral("vonuhrzeit"));
    personal.endTime = parseDateTimeString(map, QStringLiteral("bisdatum"), QStringLiteral("bisuhrzeit"));
    personal.fullTimeEndTime = parseDateTimeString(map, QStringLiteral("torvel_fulltime_to_date"),
                                                   QStringLiteral("torvel_fulltime_to_time"));
    personal.dauer = optionalText(map, QStringLiteral("dauer"));
    personal.certificateRequired = flagOne(map, QStringLiteral("torvel_certificate_required"));
    personal.fullTime = flagOne(map, QStringLiteral("torvel_fulltime"));
    personal.operationFullTime = flagOne(map, QStringLiteral("torvel_operation_fulltime"));
    personal.certificateAt = optionalIsoDateTime(map, QStringLiteral("torvel_certificate_at"));
    return personal;
}

JsonParams OperationPersonal::toParams() const
{
    using json_write::textOrNull;
    const QString one = QStringLiteral("1");
    const QString zero = QStringLiteral("0");
    return JsonParams{
        {QStringLiteral("id"), json_write::newRecordId()},
        {QStringLiteral("idparent"), idparent},
        {QStringLiteral("idpersonal"), idpersonal},
        {QStringLiteral("idpv"), idpv},
        {QStringLiteral("idgeraet"), idgeraet},
        {QStringLiteral("name2"), name2},
        {QStringLiteral("name1"), name1},
        {QStringLiteral("funktion"), funktion},
        {QStringLiteral("art"), art},
        {QStringLiteral("typ"), typ},
        {QStringLiteral("funkrufname"), funkrufname},
        {QStringLiteral("dauer"), textOrNull(dauer)},
        {QStringLiteral("torvel_certificate_required"), certificateRequired ? 1 : 0},
        {QStringLiteral("vondatum"), textOrNull(databaseDate(startTime))},
        {QStringLiteral("bisdatum"), textOrNull(databaseDate(endTime))},
        {QStringLiteral("vonuhrzeit"), textOrNull(databaseTime(startTime))},
        {QStringLiteral("bisuhrzeit"), textOrNull(databaseTime(endTime))},
        {QStringLiteral("torvel_fulltime_to_date"), textOrNull(databaseDate(fullTimeEndTime))},
        {QStringLiteral("torvel_fulltime_to_time"), textOrNull(databaseTime(fullTimeEndTime))},
        {QStringLiteral("kostenpflichtig"), 1},
        {QStringLiteral("vorort"), 1},
        {QStringLiteral("dauermanuell"), 1},
        {QStringLiteral("torvel_fulltime"), fullTime ? one : zero},
        {QStringLiteral("torvel_operation_fulltime"), operationFullTime ? one : zero},
        {QStringLiteral("torvel_certificate_at"), QJsonValue()},
    };
}

int OperationPersonal::sortIndicator() const
{
    if (funktion == u"Führer")
        return 0;
    if (funktion == u"Maschinist")
        return 1;
    if (funktion == u"Mannschaft")
        return 2;
    return 3;
}

QString OperationPersonal::compareName() const
{
    return name1 + u' ' + name2;
}

QString OperationPersonal::personName() const
{
    return name2 + u' ' + name1;
}

int OperationPersonal::compareTo(const OperationPersonal &other) const
{
    const int indicator = sortIndicator() - other.sortIndicator();
    if (indicator != 0)
        return indicator;
    return QString::compare(compareName(), other.compareName(), Qt::CaseSensitive);
}

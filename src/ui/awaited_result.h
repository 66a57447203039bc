#pragma once

// A sheet's or a pushed page's result as the type its opener expects. The UI port completes
// with a QVariant (invalid when the sheet was dismissed or the page left with "back"); a typed
// result (a Q_GADGET declared with Q_DECLARE_METATYPE, such as TimeRange) passes through QML
// unchanged and is read here. Anything else than a T is nothing: no result, a value of another
// type, a list or map made in QML.
//
//     const std::optional<TimeRange> times = co_await sheetResult<TimeRange>(timeSheet, arguments);
//     page.check();
//     if (!times)
//         co_return;  // dismissed

#include "ui_port.h"

#include <QCoro/QCoroTask>
#include <QMetaType>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace torvel {

template<typename T>
std::optional<T> resultAs(const QVariant &result)
{
    if (result.metaType() != QMetaType::fromType<T>())
        return std::nullopt;
    return result.value<T>();
}

// uiPort().showBottomSheet, its result read as a T.
template<typename T>
QCoro::Task<std::optional<T>> sheetResult(QUrl sheet, QVariantMap arguments)
{
    const QVariant result = co_await uiPort().showBottomSheet(std::move(sheet), std::move(arguments));
    co_return resultAs<T>(result);
}

// uiPort().pushRoute, the result the page pops with read as a T.
template<typename T>
QCoro::Task<std::optional<T>> routeResult(QString route, QVariantMap arguments)
{
    const QVariant result = co_await uiPort().pushRoute(std::move(route), std::move(arguments));
    co_return resultAs<T>(result);
}

}  // namespace torvel

#pragma once

// Shared glue of the libFuzzer targets: a quiet Qt, the app's clock at one fixed time, and the
// bytes of an input read as the app reads a server answer.

#include "clock_helper.h"
#include "debug_helper.h"
#include "errors.h"
#include "http_helper.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonValue>
#include <QTimeZone>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace torvel::fuzz {

// Once per process: Qt's messages (warnings of every rejected input) are dropped, and "now" is
// a fixed moment, so that what a target does depends on its input only.
inline void prepare()
{
    static const bool prepared = [] {
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        qputenv("TZ", "Europe/Berlin");
        prepareLocalTime();
        setCurrentDateTime(QDateTime(QDate(2026, 3, 5), QTime(14, 7), QTimeZone("Europe/Berlin")));
        return true;
    }();
    Q_UNUSED(prepared)
}

// After each input: the diagnostic log keeps every line, so it is emptied.
inline void forgetInput()
{
    deleteLogMessages();
}

inline QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The answer as the app decodes a server's body; nothing when it is no JSON (ConversionError).
inline std::optional<QJsonValue> answerOf(const QByteArray &body)
{
    try {
        return decodeAnswer(body, "application/json");
    } catch (const ConversionError &) {
        return std::nullopt;
    }
}

}  // namespace torvel::fuzz

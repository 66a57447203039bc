/*
 * Builds the texts of the app's exceptions and sorts caught ones into kinds. Callers hold a
 * failure as an exception_ptr; the yes-or-no questions look into it through heldError, by type and
 * then by code or status, while errorText turns it into text. A null pointer is accepted
 * throughout: it answers no and gives the empty text.
 */
#include "errors.h"

#include <optional>

namespace torvel {

using namespace Qt::StringLiterals;

// One arg call puts in both texts, so a "%20" in the url is not taken for a place marker: 404,
// "/a%20b" and "gone" give "HTTP 404 /a%20b: gone". The base is built before the members, so
// message and url are read before they are moved from.
HttpError::HttpError(int statusCode, QString message, QString url)
    : AppError(u"HTTP %1 %2: %3"_s.arg(statusCode).arg(url, message)),
      m_statusCode(statusCode),
      m_message(std::move(message)),
      m_url(std::move(url))
{
}

QVariantMap HttpError::toMap() const
{
    return {{u"statusCode"_s, m_statusCode}, {u"message"_s, m_message}, {u"url"_s, m_url}};
}

NetworkError::NetworkError(QNetworkReply::NetworkError code, QString text, QString url)
    : AppError(std::move(text)), m_code(code), m_url(std::move(url))
{
}

QString errorText(const std::exception_ptr &error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const AppError &e) {
        return e.text();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return u"Unbekannter Fehler"_s;
    }
    return {};
}

namespace {

// The error of type E the pointer holds, nullptr when it holds none or another; it lives as
// long as the pointer.
template<typename E>
const E *heldError(const std::exception_ptr &error)
{
    // An exception_ptr does not show its type, so the error is thrown again and the catch clause
    // picks it; classes derived from E match too. Rethrowing null is not allowed, hence the check.
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const E &e) {
        return &e;
    } catch (...) {
    }
    return nullptr;
}

// The status of the HttpError the pointer holds, if it holds one.
std::optional<int> httpStatusOf(const std::exception_ptr &error)
{
    const HttpError *http = heldError<HttpError>(error);
    return http ? std::optional(http->statusCode()) : std::nullopt;
}

}  // namespace

bool isTlsHandshakeFailure(const std::exception_ptr &error)
{
    const NetworkError *network = heldError<NetworkError>(error);
    return network && network->isTlsHandshakeFailure();
}

OfflineError::OfflineError() : AppError(u"Ohne Verbindung zum Server nicht verfügbar"_s) {}

bool isOfflineError(const std::exception_ptr &error)
{
    return heldError<OfflineError>(error) != nullptr;
}

bool isServerUnreachable(const std::exception_ptr &error)
{
    if (isOfflineError(error))
        return true;
    // An HttpError ends here with false: a server that answered was reached.
    const NetworkError *network = heldError<NetworkError>(error);
    if (!network)
        return false;
    switch (network->code()) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:  // the transfer time-out
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return true;
    default:
        return false;
    }
}

bool isHttpStatus(const std::exception_ptr &error, int statusCode)
{
    // An empty optional equals no number, so other errors give false.
    return httpStatusOf(error) == statusCode;
}

bool isHttpError(const std::exception_ptr &error)
{
    return httpStatusOf(error).has_value();
}

}  // namespace torvel

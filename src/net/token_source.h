#pragma once

// What the request layer needs of the sign-in: the bearer token to send. The sign-in installs
// its source; without one, requests go out without a token.

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace torvel {

class TokenSource {
public:
    virtual ~TokenSource() = default;

    // The token of the signed-in user, renewed first when it has expired; nullopt when nobody
    // is signed in (any more).
    virtual QCoro::Task<std::optional<QString>> validToken() = 0;
};

TokenSource *tokenSource();
void setTokenSource(TokenSource *source);

}  // namespace torvel

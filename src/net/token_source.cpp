/*
 * Holds a non-owning pointer to the token source, null until one is set.
 */
#include "token_source.h"

namespace torvel {

namespace {
TokenSource *installedSource = nullptr;
}

TokenSource *tokenSource()
{
    return installedSource;
}

void setTokenSource(TokenSource *source)
{
    installedSource = source;
}

}  // namespace torvel

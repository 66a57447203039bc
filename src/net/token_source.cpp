#include "token_source.h"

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

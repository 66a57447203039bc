/*
 * Defines resetNetworkAccess with an empty body, so calling it changes nothing.
 */
#include "http_helper.h"
void resetNetworkAccess() {}

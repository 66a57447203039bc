/*
 * Declares one global function without arguments or result.
 */
#pragma once
void resetNetworkAccess();

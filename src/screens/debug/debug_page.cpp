/*
 * Holds a copy of the log text, so clear() must call refresh() after deleting to update the view.
 */
#include "debug_page.h"

#include "debug_helper.h"

namespace torvel {

DebugPageController::DebugPageController(QObject *parent) : PageController(parent)
{
    refresh();
}

void DebugPageController::refresh()
{
    m_text = getLogMessages();
    emit textChanged();
}

void DebugPageController::clear()
{
    deleteLogMessages();
    refresh();
}

}  // namespace torvel

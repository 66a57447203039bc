#include "debug_page.h"

#include "debug_helper.h"

DebugPage::DebugPage(QObject *parent) : QObject(parent)
{
    refresh();
}

void DebugPage::refresh()
{
    m_text = getLogMessages();
    emit textChanged();
}

void DebugPage::clear()
{
    deleteLogMessages();
    refresh();
}

#include "accessibility_check.h"

#include <QAccessible>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>

namespace torvel {

using namespace Qt::StringLiterals;

namespace {

// A page reports itself as a tab; it is read out, not operated.
bool isOperable(const QAccessibleInterface *element)
{
    if (element->object() && element->object()->inherits("QQuickPage"))
        return false;
    switch (element->role()) {
    case QAccessible::Button:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::ListItem:
    case QAccessible::Link:
        return true;
    default:
        return false;
    }
}

// "QQuickButton in qrc:/Torvel/ui/ThemeButton.qml".
QString describe(const QObject *object)
{
    QString text = QString::fromLatin1(object->metaObject()->className());
    if (!object->objectName().isEmpty())
        text += u" \"%1\""_s.arg(object->objectName());
    if (const QQmlContext *context = qmlContext(object))
        text += u" in "_s + context->baseUrl().toString();
    return text;
}

// A password field is read out by its description: it reports no name.
QString spokenName(QAccessibleInterface *element)
{
    const QString name = element->text(QAccessible::Name);
    return name.isEmpty() && element->state().passwordEdit ? element->text(QAccessible::Description) : name;
}

void checkTree(QAccessibleInterface *element, QStringList &problems, QStringList &names)
{
    if (!element || element->state().invisible)
        return;
    if (isOperable(element)) {
        const QString name = spokenName(element);
        names << name;
        if (name.trimmed().isEmpty())
            problems << u"%1 without a name (role %2)"_s.arg(describe(element->object())).arg(int(element->role()));
    }
    for (int index = 0; index < element->childCount(); ++index)
        checkTree(element->child(index), problems, names);
}

bool takesTaps(const QQuickItem *item)
{
    if (item->inherits("QQuickMouseArea"))
        return item->isEnabled();
    for (const QObject *child : item->children()) {
        if (child->inherits("QQuickTapHandler") && child->property("enabled").toBool())
            return true;
    }
    return false;
}

// Whether the item or one of its ancestors is an operable accessible element.
bool insideOperable(const QQuickItem *item)
{
    for (; item; item = item->parentItem()) {
        QAccessibleInterface *element = QAccessible::queryAccessibleInterface(const_cast<QQuickItem *>(item));
        if (element && isOperable(element))
            return true;
    }
    return false;
}

void checkItems(const QQuickItem *item, QStringList &problems)
{
    if (!item->isVisible())
        return;
    if (takesTaps(item) && !insideOperable(item))
        problems << u"%1 takes taps but is no control"_s.arg(describe(item));
    for (const QQuickItem *child : item->childItems())
        checkItems(child, problems);
}

}  // namespace

ScreenReading readOut(QQuickWindow *window)
{
    ScreenReading result;
    if (!window)
        return result;
    // Controls take their roles when accessibility is switched on; those made while it was off
    // (no screen reader attached) are told now.
    QAccessible::setActive(true);
    checkTree(QAccessible::queryAccessibleInterface(window), result.problems, result.names);
    checkItems(window->contentItem(), result.problems);
    result.problems.removeDuplicates();
    return result;
}

}  // namespace torvel

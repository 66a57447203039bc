#pragma once

// The icon names of icons.h for QML: Icons.Bars, Icons.Trash, ...

#include "icons.h"

#include <QtQml/qqml.h>

namespace torvel {

struct QmlIcons {
    Q_GADGET
    QML_FOREIGN(torvel::Icons)
    QML_NAMED_ELEMENT(Icons)
    QML_UNCREATABLE("Icon names only")
};

}  // namespace torvel

#pragma once

// What the function sheet hands back before a registration: the person's function on the
// vehicle and whether the person asks for an employer certificate. It passes through QML as it
// is (a value of type functionChoice with `function`, the FunctionCase as a number, and
// `certificate`); the opener reads it with sheetResult<FunctionChoice> (awaited_result.h).

#include "operation_personal_model.h"

#include <QMetaType>
#include <QtQml/qqmlregistration.h>

class QDebug;

namespace torvel {

struct FunctionChoice {
    Q_GADGET
    QML_VALUE_TYPE(functionChoice)
    Q_PROPERTY(int function READ functionNumber)
    Q_PROPERTY(bool certificate MEMBER certificate)
public:
    FunctionCase function = FunctionCase::member;
    bool certificate = false;

    int functionNumber() const { return int(function); }
    bool operator==(const FunctionChoice &other) const = default;
};

QDebug operator<<(QDebug debug, const FunctionChoice &choice);

}  // namespace torvel

Q_DECLARE_METATYPE(torvel::FunctionChoice)

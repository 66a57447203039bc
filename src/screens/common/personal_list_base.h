#pragma once

// The persons registered at an operation, by last and first name, as a tab page. What a tap
// edits is the page's kind: the service times (a sheet), the certificate request, or whether a
// full-time member served in working hours (the service then counts as zero and the real end
// is kept apart). Every change is a PATCH of the registration; a change of the certificate or
// full-time flag shows at once and stays shown when the PATCH fails.

#include "list_page.h"
#include "operation_engine_model.h"
#include "operation_personal_model.h"

namespace torvel {

class PersonalListBaseController : public torvel::ListPageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the personnel lists")
public:
    PersonalEditType editType() const { return m_editType; }

    // The text at a row's right: "<start> -", "<end>", "Dauer: <h:mm>h" (the kept real end while
    // the service counts as zero), "seit <start>" without an end, nothing without a start.
    static QString timeText(const OperationPersonal &registration);

protected:
    PersonalListBaseController(PersonalEditType editType, bool onlyFullTime, QObject *parent);

    QCoro::Task<QList<ListedRecord>> loadRecords(int skip) override;
    QCoro::Task<void> tapped(ListedRecord record) override;

private:
    Row rowOf(const OperationPersonal &registration) const;
    // Shows the changed registration in its row.
    void show(const OperationPersonal &registration);
    QCoro::Task<void> switchFullTime(OperationPersonal registration);
    QCoro::Task<void> editTimes(OperationPersonal registration);
    QCoro::Task<void> switchCertificate(OperationPersonal registration);
    // PATCHes the registration; false when it failed ("Fehler beim Speichern").
    QCoro::Task<bool> save(QString registrationId, JsonParams body);

    const PersonalEditType m_editType;
    const bool m_onlyFullTime;
    QList<OperationEngine> m_engines;
};

// "Kräfte": the service times.
class PersonalTimeEditPageController : public torvel::PersonalListBaseController {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit PersonalTimeEditPageController(QObject *parent = nullptr)
        : PersonalListBaseController(PersonalEditType::time, false, parent)
    {
    }
};

// "Bescheinigungen": the certificate requests.
class PersonalCertificateEditPageController : public torvel::PersonalListBaseController {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit PersonalCertificateEditPageController(QObject *parent = nullptr)
        : PersonalListBaseController(PersonalEditType::certificate, false, parent)
    {
    }
};

// "Hauptamtlich": the full-time members, whose service in working hours counts as zero.
class FulltimeAccountingPageController : public torvel::PersonalListBaseController {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit FulltimeAccountingPageController(QObject *parent = nullptr)
        : PersonalListBaseController(PersonalEditType::fulltime, true, parent)
    {
    }
};

}  // namespace torvel

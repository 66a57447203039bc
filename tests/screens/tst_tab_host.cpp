// The tab host through a page shaped like the accounting page: main tabs without sub-tabs, two
// fixed bar buttons before the tab's own, a title of the tab's label and the page's part, and
// a main tab that drops the operation an earlier reload carried.

#include "notifiers.h"
#include "tab_host.h"

#include <QTest>

using namespace torvel;
using namespace Qt::StringLiterals;

namespace {

MyBottomNavigation tab(const char *label, QList<TabAction> actions = {}, bool clears = false)
{
    MyNavigationWidget page;
    page.view = QUrl(u"qrc:/Torvel/screens/common/PlaceholderTab.qml"_s);
    page.actions = std::move(actions);
    page.clearsCarriedOperation = clears;
    return MyBottomNavigation{Icons::Users, QString::fromUtf8(label), std::move(page)};
}

class AccountingLike : public TabHostController {
public:
    AccountingLike()
        : TabHostController({tab("Hauptamtlich"), tab("Kräfte", {TabAction{Icons::ArrowsRotate, u"reload"_s, u"Neu laden"_s}}),
                             tab("Bescheinigungen", {}, true)},
                            nullptr)
    {
    }
    QStringList ran;

    QList<PageCommand> fixedButtons() override
    {
        return {PageCommand{Icons::Check, u"Abrechnung beenden"_s, [this] { ran << u"close"_s; }},
                PageCommand{Icons::CircleXmark, u"Zurückweisen"_s, [this] { ran << u"reject"_s; }}};
    }

protected:
    QString titlePart() const override { return operation().title() + u" - Personalabrechnung"_s; }
};

}  // namespace

class TestTabHost : public QObject {
    Q_OBJECT

private slots:
    void tabsTitleAndButtons()
    {
        AccountingLike page;
        LocalOperation operation;
        operation.year = 2026;
        operation.number = 12;
        operation.subcase = u"Brand Wohnung"_s;
        page.setOperation(operation);
        QCOMPARE(page.title(), u"Hauptamtlich: "_s + operation.title() + u" - Personalabrechnung"_s);
        QCOMPARE(page.property("fixedButtons").toList().size(), 2);
        QVERIFY(page.buttons().isEmpty());
        QVERIFY(page.menuItems().isEmpty());

        page.fixedButtonTapped(1);
        page.fixedButtonTapped(0);
        page.fixedButtonTapped(2);  // none there
        QCOMPARE(page.ran, (QStringList{u"reject"_s, u"close"_s}));

        // A main tab without sub-tabs is its own page; its actions follow the fixed buttons.
        page.selectMainTab(1);
        QCOMPARE(page.mainIndex(), 1);
        QCOMPARE(page.pageView(), page.tabs().at(1).page.view);
        QCOMPARE(page.title(), u"Kräfte: "_s + operation.title() + u" - Personalabrechnung"_s);
        page.tabButtonTapped(0);
        QCOMPARE(imageNotifier().command(), u"reload"_s);
        imageNotifier().finishedNotification();
        page.selectSubTab(1);  // no sub-tabs: nothing changes
        QCOMPARE(page.subIndex(), 0);
        page.selectMainTab(7);
        QCOMPARE(page.mainIndex(), 1);
    }

    void mainTabDropsTheCarriedOperation()
    {
        AccountingLike page;
        reloadNotifier().reloadWithOperation(QVariant::fromValue(LocalOperation()));
        page.selectMainTab(1);
        QVERIFY(reloadNotifier().operation().isValid());
        page.selectMainTab(2);
        QVERIFY(!reloadNotifier().operation().isValid());
        reloadNotifier().finishedReload();
    }
};

QTEST_GUILESS_MAIN(TestTabHost)
#include "tst_tab_host.moc"

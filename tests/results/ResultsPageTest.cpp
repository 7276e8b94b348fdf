#include "results/ResultsPage.h"

#include "settings/AppSettings.h"

#include "platform/gui/ContainerView.h"
#include "platform/gui/ControlRef.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/WindowObject.h"
#include "results/ResultsModel.h"
#include "tests/settings/TempProfile.h"
#include "tests/settings/UnexpectedBoxes.h"

#include <optional>
#include <vector>

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace quarry {

using namespace std::string_literals;

class ResultsPageTest : public QObject {
    Q_OBJECT

private slots:
    void init() { boxes_.emplace(); }
    void cleanup() {
        QCOMPARE(boxes_->texts(), std::vector<std::string>{});
        boxes_.reset();
    }

    void setUpNamesButtonsTitleAndColumns() {
        test::TempProfile profile;
        const AppSettings settings;
        ResultsPage procedure(profile.store(), settings);
        gui::WindowObject page(ResultsPage::DialogId, gui::WindowKind::Dialog, procedure);
        QVERIFY(page.loadAsPage());

        const std::pair<int, std::string> buttons[] = {
            {3054, "~Edit"}, {3055, "~Run"}, {3037, "A~ll"}, {3056, "~None"}, {3057, "~Help"}};
        for (const auto& [id, text] : buttons) {
            QCOMPARE(gui::ControlRef(page, id, gui::ButtonClass).text(), text);
        }
        gui::ControlRef container(page, ResultsPage::Container, gui::ContainerClass);
        QCOMPARE(container.text(), "Search Results"s);
        QCOMPARE(container.containerView(), gui::ContainerViewMode::Details);

        QVERIFY(procedure.model() != nullptr);
        QCOMPARE(container.container()->model(), procedure.model());
        QStringList titles;
        for (int column = 0; column < procedure.model()->columnCount(); ++column) {
            titles << procedure.model()->headerData(column, Qt::Horizontal).toString();
        }
        QCOMPARE(titles, (QStringList{"Name", "Date", "Time", "Attributes", "Size", "EA Size",
                                      "EAs", "Full Path", "Text"}));
    }

    void containerFillsThePageAboveTheButtons() {
        test::TempProfile profile;
        const AppSettings settings;
        ResultsPage procedure(profile.store(), settings);
        gui::WindowObject page(ResultsPage::DialogId, gui::WindowKind::Dialog, procedure);
        QVERIFY(page.loadAsPage());
        for (const QSize size : {QSize(640, 400), QSize(1000, 700)}) {
            page.widget()->resize(size);
            page.widget()->show();
            QApplication::processEvents();
            gui::ControlRef container(page, ResultsPage::Container, gui::ContainerClass);
            gui::ControlRef edit(page, 3054, gui::ButtonClass);
            QCOMPARE(container.width(), size.width());
            QCOMPARE(container.height(), size.height() - edit.height() - 3 * edit.y());
            QVERIFY(container.y() >= edit.y() + edit.height());
        }
        page.unload();
        QVERIFY(profile.store().read("QRY14", "WNDResults").has_value());
    }

private:
    std::optional<test::UnexpectedBoxes> boxes_;
};

} // namespace quarry

QTEST_MAIN(quarry::ResultsPageTest)
#include "ResultsPageTest.moc"

#pragma once

#include "platform/gui/HelpLibrary.h"

#include <memory>
#include <string>

#include <QObject>
#include <QPointer>
#include <QWidget>

class QDialog;
class QTextBrowser;

namespace quarry::gui {

class WindowObject;

/// The program's help: the help tables of the resources say which panel of the help
/// library belongs to which window and control. F1 shows the panel of the control the
/// user is on — the focused one, or the one clicked since the focus last moved (a label,
/// a page's background) — else its window's extended panel; help push buttons show
/// theirs. All panels appear in one help window, reused, titled with the application
/// title; it is a window of its own, which a dialog running modally does not block.
class HelpInstance : public QObject {
    Q_OBJECT
public:
    /// Creates the help instance for help table `helpTableId` over `library`. Returns
    /// nullptr when the help table does not exist: the program then runs without help.
    /// Over a library without panels (a missing or damaged file) each request for help
    /// says in a message box that there is none, and why.
    static std::unique_ptr<HelpInstance> create(int helpTableId, HelpLibrary library);
    ~HelpInstance() override;

    /// The panel for control `controlId` of window `windowId`: the control's own panel,
    /// else the window's extended panel, else 0.
    int panelFor(int windowId, int controlId) const;

    /// Shows the panel for `controlId` of `window`, going up to the owner windows when
    /// a window has no help table entry; an empty entry means no help. A panel the
    /// library lacks is named in a message box. Returns false when no panel was shown.
    bool showHelpFor(const WindowObject& window, int controlId);

    /// Shows panel `panelId` in the help window; false for an unknown panel.
    bool showPanel(int panelId);

    /// What is wrong with the help library, in words; empty when nothing is.
    const std::string& libraryProblem() const { return library_.problem(); }

    /// The panel the help window shows now, 0 before any.
    int shownPanel() const { return shownPanel_; }
    /// The help window, nullptr before the first panel was shown.
    QDialog* helpWindow() const;

    /// Renders a panel's body as rich text for the help window.
    static QString panelHtml(const HelpPanel& panel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HelpInstance(int helpTableId, HelpLibrary library);
    void ensureWindow();
    /// Tells the user in a message box that the help for `panelId` is missing, and why.
    void sayHelpIsMissing(int panelId) const;
    /// The widget whose help F1 on `keyTarget` asks for.
    const QWidget* helpSubject(const QWidget& keyTarget) const;

    int helpTableId_;
    HelpLibrary library_;
    int shownPanel_ = 0;
    QDialog* window_ = nullptr;
    QTextBrowser* browser_ = nullptr;
    QPointer<QWidget> pointed_; ///< clicked since the focus last moved
};

} // namespace quarry::gui

#pragma once
// Inside the toolkit: the Qt window and widgets behind a dialog. What they mean is the shared
// dialog code's; these only draw them and report the player's keys, clicks and close requests.
#include "toolkit/Dialog.h"
#include "toolkit/NativeDialog.h"

#include <QDialog>
#include <QPointer>
#include <vector>

namespace tk {

// The window of a dialog: a fixed dialog frame whose keys and close requests are reported.
class DialogWindow : public QDialog {
public:
    explicit DialogWindow(const DialogEvents& events);
    void Centre();
    QPointer<QWidget> firstFocus;
protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
public:
    // Esc and closing are the shared code's business: nothing rejects the dialog behind its back.
    void reject() override {}
private:
    const DialogEvents& events_;
    bool centredInFrame_ = false;
};

class QtDialog : public NativeDialog {
public:
    explicit QtDialog(DialogEvents events);
    ~QtDialog() override;

    void SetCaption(const std::string& caption) override;
    void SetClientSize(int width, int height) override;
    int ClientWidth() const override;
    int ClientHeight() const override;
    ScreenRect Outer() const override;
    void Add(const ControlSpec& control) override;
    void SetText(int control, const std::string& text) override;
    std::string Text(int control) const override;
    int TextLength(int control) const override;
    void Select(int control, int start, int end) override;
    void Selection(int control, int& start, int& end) const override;
    std::string SelectedText(int control) const override;
    void SetAccessKeyTarget(int label, int target) override;
    void SetDefaultLook(int button, bool isDefault) override;
    void SetFocusOrder(const std::vector<int>& controls) override;
    void Focus(int control) override;
    bool HasFocus(int control) const override;
    void SetOwner(MainForm::Impl& owner) override;
    bool RunModal(int first, const std::function<void()>& running) override;
    void EndModal() override;

    QWidget* Widget(int control) const;
private:
    DialogEvents events_;
    QPointer<DialogWindow> window_;
    QPointer<QWidget> owner_;
    std::vector<QPointer<QWidget>> widgets_;   // by control number; owned by the window
};

// For tests that look at the widgets: the one behind a control.
QWidget* WidgetOf(const DialogForm& dialog, const Control& control);

}

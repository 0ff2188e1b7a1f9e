#pragma once
// Inside the toolkit: the Qt widgets behind a DialogForm and its controls.
#include "toolkit/Dialog.h"

#include <QDialog>
#include <QPointer>
#include <vector>

namespace tk {

struct Control::Impl {
    QPointer<QWidget> widget;   // owned by the dialog window
};

// The window of a dialog: a fixed dialog frame whose keys and close requests go to the form.
class DialogWindow : public QDialog {
public:
    explicit DialogWindow(DialogForm& form);
    void Centre();
protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
public:
    // Esc and closing are the form's business: nothing rejects the dialog behind its back.
    void reject() override {}
private:
    DialogForm& form_;
    bool centredInFrame_ = false;
};

struct DialogForm::Impl {
    QPointer<DialogWindow> window;
    std::vector<std::unique_ptr<Control>> controls;   // in tab order
    bool loaded = false;
    bool unloading = false;
    QPointer<QWidget> firstFocus;   // the first control in tab order that can take the focus
    CommandButton* DefaultButton() const;
    CommandButton* CancelButton() const;
};

}

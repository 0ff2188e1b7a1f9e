#pragma once
// Modal dialog windows and the controls they hold: labels, single-line text boxes, command
// buttons and frames, placed in whole pixels. A dialog object is made for one showing: Show
// runs Form_Load, waits until the dialog has been unloaded and then returns. What the controls
// do (button roles, keys, access keys, focus order, unloading) is decided here, once; each
// backend only makes, draws and drives the native window behind it (toolkit/NativeDialog.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tk {

class MainForm;
struct Environment;
class DialogForm;
class NativeDialog;

// What every control has: a place within its parent (the client area, or a frame) and a place
// in the dialog's tab order, which is the order of creation.
class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    int Left() const { return left_; }   // pixels
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int16_t TabIndex() const { return tabIndex_; }
    virtual bool CanTakeFocus() const { return false; }
    void SetFocus();
    bool HasFocus() const;

protected:
    Control(DialogForm& dialog, int16_t tabIndex, int left, int top, int width, int height);
    NativeDialog* Native() const;
    DialogForm& dialog_;

private:
    int16_t tabIndex_;
    int left_, top_, width_, height_;
};

// A caption over several lines, wrapped at word boundaries to the label's width; a CR LF pair
// forces a break. Shown as plain text. With UseMnemonic on, the letter after "&" is an access
// key that moves the focus to the next control in tab order that can take it.
class Label : public Control {
public:
    void SetCaption(const std::string& caption);
    const std::string& Caption() const { return caption_; }
    void SetUseMnemonic(bool use);
    bool UseMnemonic() const { return useMnemonic_; }

private:
    friend class DialogForm;
    using Control::Control;
    std::string caption_;
    bool useMnemonic_ = true;
};

// A single-line text box without a length limit. Selection positions count characters.
class TextBox : public Control {
public:
    bool CanTakeFocus() const override { return true; }
    std::string Text() const;
    void SetText(const std::string& text);
    int32_t SelStart() const;
    void SetSelStart(int32_t start);     // puts the caret there, selecting nothing
    int32_t SelLength() const;
    void SetSelLength(int32_t length);   // selects from SelStart on
    std::string SelText() const;

private:
    friend class DialogForm;
    using Control::Control;
};

// A push button. Default: Enter pressed in a text box presses it. Cancel: Esc presses it. One
// of each per dialog at most.
class CommandButton : public Control {
public:
    std::function<void()> Click;
    bool CanTakeFocus() const override { return true; }
    const std::string& Caption() const { return caption_; }
    void SetDefault(bool isDefault);
    bool Default() const { return default_; }
    void SetCancel(bool isCancel);
    bool Cancel() const { return cancel_; }
    void Press();   // as if the player clicked it

private:
    friend class DialogForm;
    CommandButton(DialogForm& dialog, int16_t tabIndex, int left, int top, int width, int height, std::string caption);
    std::string caption_;
    bool default_ = false;
    bool cancel_ = false;
};

// A captioned box holding labels; their places are relative to the frame.
class Frame : public Control {
public:
    const std::string& Caption() const { return caption_; }
    Label& AddLabel(const std::string& caption, int left, int top, int width, int height);

private:
    friend class DialogForm;
    Frame(DialogForm& dialog, int16_t tabIndex, int left, int top, int width, int height, std::string caption);
    std::string caption_;
};

class DialogForm {
public:
    DialogForm();
    virtual ~DialogForm();
    DialogForm(const DialogForm&) = delete;
    DialogForm& operator=(const DialogForm&) = delete;

    // Events.
    virtual void Form_Load() {}
    virtual void Form_Unload(int16_t& Cancel) { (void)Cancel; }

    // Shows the dialog modally, centred over its owner: runs Form_Load, then the dialog's own
    // events, and returns once it has been unloaded. Unload runs Form_Unload once and, unless
    // cancelled, closes the dialog; the close button of the caption bar does the same.
    void Show(MainForm& owner);
    void Unload();
    bool Loaded() const { return loaded_; }

    void SetCaption(const std::string& caption);
    const std::string& Caption() const { return caption_; }
    void SetClientSize(int width, int height);   // pixels
    int ScaleWidth() const;                      // the client area, pixels
    int ScaleHeight() const;
    // Outer place and size on the screen, in pixels.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;

    // Controls, in tab order.
    Label& AddLabel(const std::string& caption, int left, int top, int width, int height);
    TextBox& AddTextBox(int left, int top, int width, int height);
    CommandButton& AddCommandButton(const std::string& caption, int left, int top, int width, int height);
    Frame& AddFrame(const std::string& caption, int left, int top, int width, int height);
    Control* ActiveControl() const;   // the control that has the focus, if any

    // The backend's window behind the dialog; for the backend and its tests.
    NativeDialog* Native() const { return native_.get(); }

private:
    friend class Control;
    friend class Label;
    friend class Frame;
    friend class CommandButton;
    template <class C> C& Adopt(std::unique_ptr<C> control);
    Label& AddLabelIn(int parent, const std::string& caption, int left, int top, int width, int height);
    void UpdateAccessKeys();
    void ButtonClicked(int control);
    void EnterPressed();
    void EscapePressed();
    void CloseAsked();
    void ShownNow(const Environment& env);
    CommandButton* ButtonWhere(const std::function<bool(const CommandButton&)>& which) const;

    std::string caption_;
    std::vector<std::unique_ptr<Control>> controls_;   // in tab order
    std::unique_ptr<NativeDialog> native_;
    bool loaded_ = false;
    bool unloading_ = false;
};

}

#pragma once
// Modal dialog windows and the controls they hold: labels, single-line text boxes, command
// buttons and frames. Positions and sizes are in twips. A dialog object is made for one
// showing: Show runs Form_Load, waits until the dialog has been unloaded and then returns.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tk {

class MainForm;
class DialogForm;
class Label;

// What every control has: a place within its parent (the client area, or a frame) and a place
// in the dialog's tab order, which is the order of creation.
class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    int32_t Left() const;
    int32_t Top() const;
    int32_t Width() const;
    int32_t Height() const;
    int16_t TabIndex() const { return tabIndex_; }
    bool CanTakeFocus() const;
    void SetFocus();
    bool HasFocus() const;

    struct Impl;
    Impl* impl() const { return impl_.get(); }
protected:
    Control(std::unique_ptr<Impl> impl, int16_t tabIndex);
    std::unique_ptr<Impl> impl_;
private:
    int16_t tabIndex_;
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
    friend class Frame;
    Label(DialogForm& dialog, std::unique_ptr<Impl> impl, int16_t tabIndex, std::string caption);
    DialogForm& dialog_;
    std::string caption_;
    bool useMnemonic_ = true;
};

// A single-line text box without a length limit. Selection positions count characters.
class TextBox : public Control {
public:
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

// A push button. Default: Enter pressed in a text box presses it. Cancel: Esc presses it.
class CommandButton : public Control {
public:
    std::function<void()> Click;
    const std::string& Caption() const { return caption_; }
    void SetDefault(bool isDefault);
    bool Default() const { return default_; }
    void SetCancel(bool isCancel);
    bool Cancel() const { return cancel_; }
    void Press();   // as if the player clicked it
private:
    friend class DialogForm;
    CommandButton(DialogForm& dialog, std::unique_ptr<Impl> impl, int16_t tabIndex, std::string caption);
    DialogForm& dialog_;
    std::string caption_;
    bool default_ = false;
    bool cancel_ = false;
};

// A captioned box holding labels; their positions are relative to the frame.
class Frame : public Control {
public:
    const std::string& Caption() const { return caption_; }
    Label& AddLabel(const std::string& caption, int32_t left, int32_t top, int32_t width, int32_t height);
private:
    friend class DialogForm;
    Frame(DialogForm& dialog, std::unique_ptr<Impl> impl, int16_t tabIndex, std::string caption);
    DialogForm& dialog_;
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
    bool Loaded() const;

    void SetCaption(const std::string& caption);
    const std::string& Caption() const { return caption_; }
    void SetClientSize(int32_t width, int32_t height);   // twips
    int32_t ScaleWidth() const;
    int32_t ScaleHeight() const;
    // Outer place and size on the screen, in twips.
    int32_t Left() const;
    int32_t Top() const;
    int32_t Width() const;
    int32_t Height() const;

    // Controls, in tab order.
    Label& AddLabel(const std::string& caption, int32_t left, int32_t top, int32_t width, int32_t height);
    TextBox& AddTextBox(int32_t left, int32_t top, int32_t width, int32_t height);
    CommandButton& AddCommandButton(const std::string& caption, int32_t left, int32_t top, int32_t width, int32_t height);
    Frame& AddFrame(const std::string& caption, int32_t left, int32_t top, int32_t width, int32_t height);
    Control* ActiveControl() const;   // the control that has the focus, if any

    struct Impl;
    Impl* impl() const { return impl_.get(); }
private:
    friend class Label;
    friend class Frame;
    friend class CommandButton;
    Label& AdoptLabel(std::unique_ptr<Label> label);
    void UpdateAccessKeys();
    std::string caption_;
    std::unique_ptr<Impl> impl_;
};

}

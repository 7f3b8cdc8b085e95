#pragma once

#include <QObject>
#include <QRect>

#include <functional>
#include <optional>

// The panel's keys, all of them handled by its controller before the view sees them,
// named by the key (physical key for C and "=", so that a Ukrainian layout does not
// change them). Return stands for Enter too.
enum class PanelKey { Other, C, Up, Down, Left, Right, Equal, Return, Escape };

struct PanelKeyEvent {
    enum class Type { Press, Release };
    Type type = Type::Press;
    PanelKey key = PanelKey::Other;
    Qt::KeyboardModifiers modifiers;
    bool isAutoRepeat = false;
};

// The floating window that holds the panel's view.
class PanelWindow : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~PanelWindow() override = default;

    virtual bool isVisible() const = 0;
    // Shows the window in front and gives it the keyboard.
    virtual void showAndFocus() = 0;
    virtual void hide() = 0;
    virtual QRect frame() const = 0;
    virtual void setFrame(const QRect& frame) = 0;
    // The usable area of the screen that shows `focused` (the window in front), or of
    // the screen under the pointer when that is unknown; nothing without a screen.
    virtual std::optional<QRect> screenArea(const QRect& focused) const = 0;
    // True when the query field's caret stands at the end with nothing selected.
    virtual bool isCaretAtEndOfQuery() const = 0;
    // Closes the view's menu (the format menu) if it is open; false when none was.
    virtual bool closeMenu() = 0;
    // The window system's id of the window (0 when it has none).
    virtual quint64 nativeId() const = 0;

    // Keys reach this first; true consumes the key. Set by the controller: a filter
    // that answers, so a callback rather than a signal.
    std::function<bool(const PanelKeyEvent&)> onKey;

signals:
    // The keyboard left the window for good (not a flicker while a grab ends).
    void focusLost();
    // The user moved the window: by the panel's background or book icon, or through
    // the window manager.
    void userMoved();
    // The view's content wants this height.
    void contentHeightChanged(int height);
};

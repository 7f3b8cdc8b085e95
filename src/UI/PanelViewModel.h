#pragma once

#include "SearchPanelController.h"

#include <QObject>
#include <QPoint>
#include <QtQml/qqmlregistration.h>

class InsertionPreferences;
class SearchPanelState;
class QWindow;

// What the panel's QML view asks of C++ beyond the state: emphasised previews,
// Return and double clicks (which insert through the controller), whether the
// query is an exact search, and moving the window by its book icon.
class PanelViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the panel")
    Q_PROPERTY(bool queryIsExact READ queryIsExact NOTIFY queryIsExactChanged)
    // The panel's size and corners, as the window shapes itself by them.
    Q_PROPERTY(int panelWidth READ panelWidth CONSTANT)
    Q_PROPERTY(int cornerRadius READ cornerRadius CONSTANT)

public:
    PanelViewModel(SearchPanelController& controller, QObject* parent = nullptr);

    void setWindow(QWindow* window) { m_window = window; }

    bool queryIsExact() const;
    int panelWidth() const { return SearchPanelController::panelWidth; }
    int cornerRadius() const { return SearchPanelController::cornerRadius; }

    // The text as Qt styled text, with the words of `query` in bold and the primary
    // colour. The query is the one the rows were found for (a binding on it marks
    // them again when it changes), not the one being typed.
    Q_INVOKABLE QString highlighted(const QString& text, const QString& query, bool includeOtherWordForms,
                                    const QString& color) const;
    // Return, or a double click: insert the selection when it gives a text.
    Q_INVOKABLE void activateSelection();
    // Tells a screen reader that `row` is now the cursor's row: selected and focused.
    // (Qt Quick changes the states it is given silently, so the reader would not hear
    // the arrows move.)
    Q_INVOKABLE void announceCursorRow(QObject* row) const;

    // Window drag from the book icon: origin + (mouse now − mouse at start).
    Q_INVOKABLE void beginDrag();
    Q_INVOKABLE void dragTo();
    Q_INVOKABLE void endDrag();

signals:
    void queryIsExactChanged();

private:
    SearchPanelController& m_controller;
    SearchPanelState& m_state;
    QWindow* m_window = nullptr;
    std::optional<QPoint> m_dragStartOrigin;
    std::optional<QPoint> m_dragStartMouse;
};

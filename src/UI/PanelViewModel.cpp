/*
 * Serves the panel's QML with styled previews, screen reader notices, activation and window
 * dragging. Query state is read from the controller's state object on each call, so nothing here
 * can go stale. A drag runs begin, move, end, and those three calls share two stored start points.
 */
#include "PanelViewModel.h"

#include "SearchHighlighter.h"
#include "SearchPanelController.h"

#include <QAccessible>
#include <QCursor>
#include <QWindow>

#include <algorithm>

PanelViewModel::PanelViewModel(SearchPanelController& controller, QObject* parent)
    : QObject(parent), m_controller(controller), m_state(controller.state())
{
    // Passed on at every query change, even if the answer stays the same, because it is worked out
    // on reading.
    connect(&m_state, &SearchPanelState::queryChanged, this, &PanelViewModel::queryIsExactChanged);
}

bool PanelViewModel::queryIsExact() const
{
    return m_state.parsedQuery().is<ParsedQuery::ExactTextSearch>();
}

QString PanelViewModel::highlighted(const QString& text, const QString& query, bool includeOtherWordForms,
                                    const QString& color) const
{
    // Marks per UTF-16 unit, so overlapping or repeated ranges simply merge.
    std::vector<bool> bold(static_cast<size_t>(text.size()), false);
    for (const SearchHighlighter::Range& range : SearchHighlighter::ranges(query, text, includeOtherWordForms)) {
        if (range.start < 0 || range.end > text.size() || range.end < range.start)
            continue;  // does not map onto the text
        std::fill(bold.begin() + range.start, bold.begin() + range.end, true);
    }
    QString styled;
    bool inBold = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Tags are written only where the mark flips: "abcd" with range 1 to 3 gives a, opening
        // tags, bc, closing tags, d.
        if (bold[static_cast<size_t>(i)] != inBold) {
            inBold = !inBold;
            styled += inBold ? QStringLiteral("<b><font color=\"%1\">").arg(color) : QStringLiteral("</font></b>");
        }
        // Escaped after matching, so the ranges still count units of the raw text.
        styled += text.mid(i, 1).toHtmlEscaped();
    }
    // A match reaching the end of the text meets no further flip, so its tags close here.
    if (inBold)
        styled += QStringLiteral("</font></b>");
    return styled;
}

void PanelViewModel::announceCursorRow(QObject* row) const
{
    if (!row || !QAccessible::isActive())
        return;
    QAccessible::State changed;
    changed.selected = true;
    changed.focused = true;
    QAccessibleStateChangeEvent states(row, changed);
    QAccessible::updateAccessibility(&states);
    QAccessibleEvent focus(row, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

void PanelViewModel::activateSelection()
{
    m_controller.activateSelection();
}

void PanelViewModel::beginDrag()
{
    if (!m_window)
        return;
    m_dragStartOrigin = m_window->position();
    m_dragStartMouse = QCursor::pos();
}

void PanelViewModel::dragTo()
{
    // Both start points are set and cleared together, so testing one covers the other.
    if (!m_window || !m_dragStartOrigin)
        return;
    // Measured from the start, so skipped moves add no error: origin x 100, mouse 40 to 55, gives
    // 115.
    m_window->setPosition(*m_dragStartOrigin + (QCursor::pos() - *m_dragStartMouse));
    if (PanelWindow* window = m_controller.window())
        emit window->userMoved();
}

void PanelViewModel::endDrag()
{
    m_dragStartOrigin.reset();
    m_dragStartMouse.reset();
}

#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QTestEventList>

#include <initializer_list>

#include "VXWindowPCTester.h"

// Key sequences for the play tests, and the selection set as the mouse would.

inline QTestEventList keys(std::initializer_list<int> codes, Qt::KeyboardModifiers modifiers = {})
{
    QTestEventList list;
    for (int code : codes)
        list.addKeyClick(Qt::Key(code), modifiers);
    return list;
}

// The list owns its events, so the second list's are copied.
inline QTestEventList operator+(QTestEventList first, const QTestEventList& second)
{
    for (QTestEvent* event : second)
        first.append(event->clone());
    return first;
}

inline void selectSquare(VXWindowPCTester& w, int column, int row, int half = 0)
{
    w.clearSelectedFlags();
    w.ksqSelected = w.square(column, row);
    w.ksqSelected->selected = true;
    w.ksqSelected->selectedHalf = half;
}

// The pointer moved over the middle of a square, as over the real board.
inline void pointAt(VXKakuroSquarePC* square)
{
    const QPoint middle(23, 23);
    QMouseEvent move(QEvent::MouseMove, QPointF(middle), QPointF(square->mapToGlobal(middle)),
        Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(square, &move);
}

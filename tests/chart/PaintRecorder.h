#pragma once

#include <QEvent>
#include <QObject>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

// Records the paint events a widget receives, each with the number of points its series held
// then, to check that painting is deferred until a command has added all its points. A paint
// that an earlier change still had pending (the window's first exposure) may come at any time,
// so a test looks for paints of the points a command adds, not for a count of paints.
class PaintRecorder : public QObject {
public:
    PaintRecorder(QObject* watched, std::function<int()> countPoints)
        : points(std::move(countPoints)) {
        watched->installEventFilter(this);
    }

    // The number of points at each paint, in order.
    std::vector<int> painted;

    bool PaintedWith(int count) const {
        return std::find(painted.begin(), painted.end(), count) != painted.end();
    }
    // Every paint showed one of the two counts: those before and after a command, none between.
    bool PaintedOnlyWith(int before, int after) const {
        return std::all_of(painted.begin(), painted.end(),
                           [&](int count) { return count == before || count == after; });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted.push_back(points());
        }
        return false;
    }

private:
    std::function<int()> points;
};

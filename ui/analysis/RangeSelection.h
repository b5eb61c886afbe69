#pragma once

#include "analysis/fit/MottSchottkyFit.h"

#include <QObject>

#include <optional>

class TChart;

// The fit range on a chart panel: a left-button drag across the plot chooses it, and the range
// is shown as a band over the plot. The panel's own left-drag zoom gives way to it there; the
// right-button scroll stays.
class RangeSelection : public QObject {
    Q_OBJECT

public:
    explicit RangeSelection(TChart* chart);

    // The band to show; none hides it.
    void SetRange(std::optional<VoltageRange> range);

signals:
    // At the release of a drag, in volts, low <= high.
    void RangeDragged(double low, double high);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Band;

    // The voltage under the pointer, when the panel has a plot to map it to.
    std::optional<double> VoltageAt(double pixel) const;

    TChart* chart;
    Band* band;
    std::optional<double> dragStart;
    double dragStartPixel = 0;
    bool dragMoved = false;
};

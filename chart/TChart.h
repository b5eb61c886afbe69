#pragma once

#include <QList>
#include <QWidget>

class TFastLineSeries;

// A chart panel: a title, axes that follow the plotted values, a legend, and its series.
class TChart : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool View3D READ View3D WRITE SetView3D)

public:
    explicit TChart(QWidget* parent = nullptr);
    ~TChart() override;

    // The panel's series, in order; entry 0 is the one the commands append to.
    const QList<TFastLineSeries*>& SeriesList() const { return seriesList; }

    bool View3D() const { return view3D; }
    void SetView3D(bool enabled);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend class TFastLineSeries;
    void AddSeries(TFastLineSeries* series);
    void RemoveSeries(TFastLineSeries* series);

    QList<TFastLineSeries*> seriesList;
    bool view3D = true;
};

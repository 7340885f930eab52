#pragma once
// A small SVG plotting surface: a titled plot area with a y axis of round
// ticks, category or numeric x positions, bars, lines and a legend. Text is
// escaped; numbers are written with fixed precision, so the same figures give
// the same bytes.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sim {

class SvgPlot {
 public:
  static constexpr double WIDTH = 960;
  static constexpr double HEIGHT = 560;

  // `yMax` is rounded up to a round tick.
  SvgPlot(std::string_view title, std::string_view xLabel, std::string_view yLabel, double yMax);

  // Plot-area coordinates of a value: x from 0 (left) to 1 (right).
  double X(double fraction) const;
  double Y(double value) const;
  double PlotWidth() const { return _right - _left; }
  double YMax() const { return _yMax; }

  // A tick label under the x axis at fraction `x`.
  void XTick(double x, std::string_view label);
  void Bar(double x0, double x1, double value, std::string_view colour, std::string_view tooltip);
  // A vertical range line with caps, e.g. 10th to 90th percentile.
  void Whisker(double x, double low, double high, std::string_view colour);
  // A note written upwards from the x axis, centred on `x` (e.g. "2 of 5 finished").
  void AxisNote(double x, std::string_view text, std::string_view colour);
  // A polyline through (fraction, value) points; `dashed` for a second series.
  void Line(const std::vector<std::pair<double, double>>& points, std::string_view colour, bool dashed);
  // Legend entries, laid out in rows under the plot.
  void Legend(const std::vector<std::pair<std::string, std::string>>& entries, bool dashedSample = false);
  void Note(std::string_view text);

  std::string Finish() const;

  // Colour `index` of a palette that colour-blind readers can tell apart.
  static std::string_view Colour(size_t index);
  static std::string Escape(std::string_view text);
  // 1.5K, 12M, 3.2B: short forms for axis labels.
  static std::string Short(double value);

 private:
  std::string _body;
  double _left = 90, _right = WIDTH - 30, _top = 60, _bottom = HEIGHT - 140;
  double _yMax = 1;
  double _legendY = 0;
  int _legendRows = 0;
};

}  // namespace sim

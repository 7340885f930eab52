/*
 * Builds a chart as SVG text by appending to one string. The constructor fixes the y scale and
 * draws title, grid and axes; the drawing calls then add their elements, and Finish wraps the
 * result in the root element. SVG paints in document order, so a later call covers an earlier one.
 * Positions in the plot go through X and Y, which turn fractions and values into pixels. Labels
 * are escaped, but colours are inserted as given and must be valid attribute values.
 */
#include "sim/svg_plot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace sim {
namespace {

constexpr std::string_view kPalette[] = {"#0072B2", "#E69F00", "#009E73", "#CC79A7", "#56B4E9", "#D55E00", "#000000"};

// The smallest round step (1, 2 or 5 times a power of ten) that splits
// `max` into at most five intervals.
double TickStep(double max) {
  // `max` must be positive for the logarithm. For 870, raw is 174 and power 100; 1 * 100 is too
  // small, so the step is 200.
  const double raw = max / 5;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  // The 10 covers a raw step between 5 and 10 powers: a `max` of 400 gives raw 80, power 10 and
  // step 100.
  for (const double m : {1.0, 2.0, 5.0, 10.0}) {
    if (raw <= m * power) return m * power;
  }
  return 10 * power;
}

}  // namespace

SvgPlot::SvgPlot(std::string_view title, std::string_view xLabel, std::string_view yLabel, double yMax) {
  // Written as a negation so that NaN is caught along with zero and negative values; none of them
  // has a usable logarithm in TickStep.
  if (!(yMax > 0) || !std::isfinite(yMax)) yMax = 1;
  const double step = TickStep(yMax);
  // 870 at step 200 is 4.35 intervals, rounded up to 5, so the axis ends at 1000. The 1e-9 stops a
  // quotient a hair above a whole number from adding an empty interval.
  _yMax = std::ceil(yMax / step - 1e-9) * step;
  _legendY = _bottom + 62;
  _body += fmt::format(R"(<text x="{:.1f}" y="32" font-size="20" font-weight="bold">{}</text>)", _left, Escape(title));
  _body += '\n';
  // The half step of slack keeps the top tick even when repeated addition has pushed `v` slightly
  // past `_yMax`.
  for (double v = 0; v <= _yMax + step / 2; v += step) {
    _body += fmt::format(R"(<line x1="{:.1f}" y1="{:.1f}" x2="{:.1f}" y2="{:.1f}" stroke="#dddddd"/>)", _left, Y(v),
                         _right, Y(v));
    _body += fmt::format(R"(<text x="{:.1f}" y="{:.1f}" font-size="13" text-anchor="end">{}</text>)", _left - 8,
                         Y(v) + 4, Escape(Short(v)));
    _body += '\n';
  }
  _body += fmt::format(R"(<line x1="{0:.1f}" y1="{1:.1f}" x2="{2:.1f}" y2="{1:.1f}" stroke="#333333"/>)", _left,
                       _bottom, _right);
  _body += fmt::format(R"(<line x1="{0:.1f}" y1="{1:.1f}" x2="{0:.1f}" y2="{2:.1f}" stroke="#333333"/>)", _left, _top,
                       _bottom);
  _body += fmt::format(R"(<text x="{:.1f}" y="{:.1f}" font-size="14" text-anchor="middle">{}</text>)",
                       (_left + _right) / 2, _bottom + 44, Escape(xLabel));
  // The label turns about its own anchor, hence the same y in both places. The `svg` delimiter is
  // needed because the text contains a parenthesis followed by a quote, which would end a plain
  // raw string.
  _body += fmt::format(
      R"svg(<text x="22" y="{0:.1f}" font-size="14" text-anchor="middle" transform="rotate(-90 22 {0:.1f})">{1}</text>)svg",
      (_top + _bottom) / 2, Escape(yLabel));
  _body += '\n';
}

// Not clamped, unlike Y: a fraction outside 0 to 1 lands outside the plot area.
double SvgPlot::X(double fraction) const { return _left + fraction * (_right - _left); }
// SVG y grows downwards, so larger values are subtracted from the bottom edge. Half of `_yMax`
// gives 420 - 0.5 * 360 = 240; values beyond the axis are drawn at its nearest end.
double SvgPlot::Y(double value) const { return _bottom - std::clamp(value / _yMax, 0.0, 1.0) * (_bottom - _top); }

void SvgPlot::XTick(double x, std::string_view label) {
  _body += fmt::format(R"(<text x="{:.1f}" y="{:.1f}" font-size="13" text-anchor="middle">{}</text>)", X(x),
                       _bottom + 20, Escape(label));
  _body += '\n';
}

// The rectangle hangs from the value down to the axis, so `x1` must not be less than `x0`, or the
// width turns negative. Browsers show the nested title on hover.
void SvgPlot::Bar(double x0, double x1, double value, std::string_view colour, std::string_view tooltip) {
  const double top = Y(value);
  _body +=
      fmt::format(R"(<rect x="{:.1f}" y="{:.1f}" width="{:.1f}" height="{:.1f}" fill="{}"><title>{}</title></rect>)",
                  X(x0), top, X(x1) - X(x0), _bottom - top, colour, Escape(tooltip));
  _body += '\n';
}

void SvgPlot::Whisker(double x, double low, double high, std::string_view colour) {
  const double px = X(x);
  const double y0 = Y(low), y1 = Y(high);
  // One path draws three strokes: the vertical range, then an 8 pixel cap at the low end and one
  // at the high end.
  _body += fmt::format(R"(<path d="M{0:.1f} {1:.1f}V{2:.1f}M{3:.1f} {1:.1f}H{4:.1f}M{3:.1f} {2:.1f}H{4:.1f}" )"
                       R"(stroke="{5}" stroke-width="1.5" fill="none"/>)",
                       px, y0, y1, px - 4, px + 4, colour);
  _body += '\n';
}

void SvgPlot::AxisNote(double x, std::string_view text, std::string_view colour) {
  // Turned by -90 degrees, the letters lie to the left of their baseline; moving it 4 pixels right
  // brings them roughly over `x`.
  _body += fmt::format(
      R"svg(<text x="{0:.1f}" y="{1:.1f}" font-size="11" fill="{2}" text-anchor="start" transform="rotate(-90 {0:.1f} {1:.1f})">{3}</text>)svg",
      X(x) + 4, _bottom - 4, colour, Escape(text));
  _body += '\n';
}

void SvgPlot::Line(const std::vector<std::pair<double, double>>& points, std::string_view colour, bool dashed) {
  // Without points there would be a path with no data. A single point yields just a move, which
  // draws nothing.
  if (points.empty()) return;
  std::string path;
  for (size_t i = 0; i < points.size(); ++i) {
    path += fmt::format("{}{:.1f} {:.1f}", i == 0 ? "M" : "L", X(points[i].first), Y(points[i].second));
  }
  _body += fmt::format(R"(<path d="{}" stroke="{}" stroke-width="{}" fill="none"{}/>)", path, colour,
                       dashed ? "1.5" : "2.5", dashed ? R"( stroke-dasharray="6 4")" : "");
  _body += '\n';
}

void SvgPlot::Legend(const std::vector<std::pair<std::string, std::string>>& entries, bool dashedSample) {
  constexpr double kEntryWidth = 210;
  // The plot is 840 pixels wide, which gives 4 entries a row. The minimum of 1 keeps the division
  // and remainder below defined if the area is ever made narrower than an entry.
  const int perRow = std::max(1, static_cast<int>((_right - _left) / kEntryWidth));
  for (size_t i = 0; i < entries.size(); ++i) {
    // Entry 5 falls in column 1 of row 1: x = 90 + 210 = 300, y = 482 + 22 = 504.
    const double x = _left + static_cast<double>(i % static_cast<size_t>(perRow)) * kEntryWidth;
    const double y = _legendY + static_cast<double>(i / static_cast<size_t>(perRow)) * 22;
    _body +=
        fmt::format(R"(<rect x="{:.1f}" y="{:.1f}" width="18" height="12" fill="{}"/>)", x, y - 10, entries[i].second);
    _body +=
        fmt::format(R"(<text x="{:.1f}" y="{:.1f}" font-size="13">{}</text>)", x + 24, y, Escape(entries[i].first));
    _body += '\n';
  }
  // Division rounded up: 5 entries at 4 a row take 2 rows. The count is set, not added to, so each
  // call lays out its entries from the first row again.
  _legendRows = static_cast<int>((entries.size() + static_cast<size_t>(perRow) - 1) / static_cast<size_t>(perRow));
  // The samples take the row below the entries. Their widths and dash pattern repeat those in Line
  // and must change together with them.
  if (dashedSample) {
    const double y = _legendY + _legendRows * 22;
    _body += fmt::format(R"(<path d="M{0:.1f} {1:.1f}h30" stroke="#333333" stroke-width="2.5"/>)", _left, y - 4);
    _body += fmt::format(R"(<text x="{:.1f}" y="{:.1f}" font-size="13">coins earned</text>)", _left + 38, y);
    _body +=
        fmt::format(R"(<path d="M{0:.1f} {1:.1f}h30" stroke="#333333" stroke-width="1.5" stroke-dasharray="6 4"/>)",
                    _left + 180, y - 4);
    _body += fmt::format(R"(<text x="{:.1f}" y="{:.1f}" font-size="13">coins held</text>)", _left + 218, y);
    _body += '\n';
    ++_legendRows;
  }
}

void SvgPlot::Note(std::string_view text) {
  // The position is fixed near the bottom edge, so a second note would be written over the first.
  _body += fmt::format(R"(<text x="{:.1f}" y="{:.1f}" font-size="12" fill="#555555">{}</text>)", _left, HEIGHT - 12,
                       Escape(text));
  _body += '\n';
}

// Leaves the body untouched, so it can be called again after more drawing. The namespace is what
// lets viewers open the text as a standalone file.
std::string SvgPlot::Finish() const {
  return fmt::format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0:.0f}\" height=\"{1:.0f}\" viewBox=\"0 0 {0:.0f} {1:.0f}\" "
      "font-family=\"DejaVu Sans, sans-serif\">\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n{2}</svg>\n",
      WIDTH, HEIGHT, _body);
}

// Wraps round after seven colours: index 7 repeats index 0.
std::string_view SvgPlot::Colour(size_t index) { return kPalette[index % std::size(kPalette)]; }

std::string SvgPlot::Escape(std::string_view text) {
  std::string out;
  // Working character by character means the ampersands of inserted entities are not escaped
  // again. Quotes are replaced too, so the result also fits in a double-quoted attribute.
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string SvgPlot::Short(double value) {
  // The unit is chosen by magnitude, so negative values shorten as well: -1500 gives "-1.5K". It
  // is chosen before rounding, so 999,960 reads "1000K", and a trailing ".0" is dropped.
  const double a = std::fabs(value);
  auto trim = [](double v, const char* suffix) {
    std::string s = fmt::format("{:.1f}", v);
    if (s.ends_with(".0")) s.resize(s.size() - 2);
    return s + suffix;
  };
  if (a >= 1e9) return trim(value / 1e9, "B");
  if (a >= 1e6) return trim(value / 1e6, "M");
  if (a >= 1e3) return trim(value / 1e3, "K");
  return trim(value, "");
}

}  // namespace sim

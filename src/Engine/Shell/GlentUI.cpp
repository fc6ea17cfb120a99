/*
 * Derives the grid from a screen size. The unit is the short side divided by 18; the cell is 90%
 * of it and the gap 10%, both floored. The column count and margins follow from the long side.
 */
#include "Engine/Shell/GlentUI.h"

#include <algorithm>
#include <cmath>

namespace Vrel::Glent::Engine {

GlentUI::GlentUI(QObject *parent) : QObject(parent)
{
    // Gives the properties values before the first calculate call with the real window size.
    calculate(100, 100);
}

void GlentUI::calculate(int w, int h)
{
    const float m = float(std::min(w, h));
    const float M = float(std::max(w, h));
    const double u = double(m) / 18.0;
    // Each product is rounded to single precision before the floor, so 60 x 0.9 gives 54, not 53.
    m_cell = std::floor(static_cast<float>(0.9 * u));
    m_gap = std::floor(static_cast<float>(0.1 * u));
    const float step = m_gap + m_cell;
    // For 1080 x 1920: u = 60, cell 54, gap 6, step 60, so columns = floor(1926 / 60) = 32;
    // hMargin = (1920 - (1728 + 186)) / 2 = 3 and vMargin = (1080 - (972 + 102)) / 2 = 3.
    m_columns = step > 0 ? int(std::floor((m_gap + M) / step)) : 0;
    m_rows = 18;
    m_hMargin = (M - (m_cell * float(m_columns) + float(m_columns - 1) * m_gap)) / 2.0f;
    m_vMargin = (m - (18.0f * m_cell + 17.0f * m_gap)) / 2.0f;
    emit changed();
}

float GlentUI::size(float n) const
{
    // With n of 1 or more, the size spans n cells and the n - 1 gaps between them, e.g. size(2)
    // with cell 54 and gap 6 is 114. A fraction is that share of one cell.
    if (n >= 1.0f)
        return n * (m_cell + m_gap) - m_gap;
    return n * m_cell;
}

float GlentUI::offset(int n) const
{
    return float(n) * (m_cell + m_gap);
}

float GlentUI::xOffset(int n) const
{
    return offset(n) + m_hMargin;
}

float GlentUI::yOffset(int n) const
{
    return offset(n) + m_vMargin;
}

} // namespace Vrel::Glent::Engine

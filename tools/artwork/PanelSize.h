#pragma once

// The design space of both background panels; the editor scales from this size.
namespace artwork
{
constexpr int panelW = 1448, panelH = 1086;
} // namespace artwork

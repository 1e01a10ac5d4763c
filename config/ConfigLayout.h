// Where frmConfig's controls stand, in pixels of a 96 DPI display.
#pragma once

#include <array>

#include "kivoconf-rc.h"

struct ControlPlace {
  int Id;
  int X, Y, W, H;   // from the client area's top-left corner
  bool SizeToText;  // labels take the size of their caption; W and H are their usual size
};

inline constexpr int kClientWidth = 311;
inline constexpr int kClientHeight = 344;

namespace layout_detail {
inline constexpr int kFrameX = 16, kFrameY = 112;
// The rule controls are placed from the frame's corner.
constexpr ControlPlace InFrame(ControlPlace place) {
  place.X += kFrameX;
  place.Y += kFrameY;
  return place;
}
}  // namespace layout_detail

inline constexpr std::array<ControlPlace, 20> kConfigLayout = {{
    {IDC_LBLFOLDER, 8, 8, 84, 12, true},
    {IDC_TXTFOLDER, 8, 24, 281, 18, false},
    {IDC_CMDFOLDER, 288, 24, 17, 17, false},
    {IDC_LBLDISP, 8, 56, 66, 12, true},
    {IDC_CBODISP, 136, 56, 129, 20, false},
    {IDC_CHKRULE, 8, 88, 137, 17, false},
    {IDC_FRARULE, layout_detail::kFrameX, layout_detail::kFrameY, 289, 129, false},
    layout_detail::InFrame({IDC_LBLSMALL, 16, 24, 68, 12, true}),
    layout_detail::InFrame({IDC_CBOSMALL, 144, 24, 129, 20, false}),
    layout_detail::InFrame({IDC_LBLMIDDLE, 16, 48, 88, 12, true}),
    layout_detail::InFrame({IDC_CBOMIDDLE, 144, 48, 129, 20, false}),
    layout_detail::InFrame({IDC_LBLBIG, 16, 72, 69, 12, true}),
    layout_detail::InFrame({IDC_CBOBIG, 144, 72, 129, 20, false}),
    layout_detail::InFrame({IDC_LBLBIGGER, 16, 96, 112, 12, true}),
    layout_detail::InFrame({IDC_CBOBIGGER, 144, 96, 129, 20, false}),
    {IDC_CHKADTCOLOR, 8, 256, 137, 17, false},
    {IDC_CHKDLSC, 8, 280, 137, 17, false},
    {IDC_CMDOK, 72, 312, 73, 25, false},
    {IDC_CMDCANCEL, 152, 312, 73, 25, false},
    {IDC_CMDUPDATE, 232, 312, 73, 25, false},
}};

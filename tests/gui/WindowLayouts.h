#pragma once

// What each window's design lays over what, for the layout check: the window tests and the
// pictures tool check the windows against the same designs.

#include "tests/support/LayoutCheck.h"

namespace windowlayouts {

// The background pictures are wider than the window and cut at its left edge; everything lies
// on them. The two white frames stand around the not-found text and around the list.
inline testsupport::LayoutDesign Main() {
  return {{"ImageKorvane", "ImageOem", "ImageBlank", "ShapeNotFound", "ShapeMultipleAp"},
          {},
          {"ImageKorvane", "ImageOem", "ImageBlank"}};
}

// Both status windows: the product pictures under the lines, rows and buttons.
inline testsupport::LayoutDesign Status() {
  return {{"ImageOem", "ImageQ71", "ImageQ71g", "ImageQ76g"},
          {},
          {"ImageOem", "ImageQ71", "ImageQ71g", "ImageQ76g"}};
}

// The bevel frames the icon and the texts.
inline testsupport::LayoutDesign About() { return {{"Bevel1"}, {}, {}}; }

// The octet boxes lie on their dot strips; each switch box stands on its group's top edge in
// place of the group's title; the small OK takes the adapter list's place in the layout for a
// PC without adapters, and the dialog's activation shows one of the two.
inline testsupport::LayoutDesign Tcpip() {
  return {
      {"StaticText1", "StaticText2", "StaticText3", "StaticText4", "StaticText5", "StaticText6"},
      {{"GroupBox1", "CheckBoxDhcp"}, {"GroupBox2", "CheckBoxDns"}, {"cbDevice", "bbtnOK1"}},
      {}};
}

// The octet boxes lie on their dot frames.
inline testsupport::LayoutDesign WlanProp() {
  return {{"StaticText7", "StaticText6", "StaticText5"}, {}, {}};
}

// The setup menu: everything lies on the background picture, the hints running nine pixels
// past its right edge; each of the first two items' hint runs under its side note, the last
// hint's second line touches the exit button; the page is wider than the window, and the focus
// taker lies off it.
inline testsupport::LayoutDesign SetupMenu() {
  return {{"Image9"},
          {{"Image9", "LabHint1_1"},
           {"Image9", "LabHint1_2"},
           {"Image9", "LabHint1_7"},
           {"Image9", "LabHint1_4"},
           {"Image9", "LabHint1_5"},
           {"LabHint1_1", "LabHint1_1_1"},
           {"LabHint1_2", "LabHint1_2_1"},
           {"LabHint1_5", "ImgExitOff"}},
          {"Panel1", "ComboBox1"}};
}

}  // namespace windowlayouts

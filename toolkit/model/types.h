#pragma once
// Enumerations and event types of the class library.
#include <cstdint>

#include "platform/types.h"
#include "toolkit/model/event.h"

namespace tk {

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Same bits as platform::ShiftFlag.
using TShiftState = unsigned;
inline constexpr TShiftState ssShift = platform::kShiftKey;
inline constexpr TShiftState ssAlt = platform::kAltKey;
inline constexpr TShiftState ssCtrl = platform::kCtrlKey;
inline constexpr TShiftState ssLeft = platform::kLeftDown;
inline constexpr TShiftState ssRight = platform::kRightDown;
inline constexpr TShiftState ssMiddle = platform::kMiddleDown;
inline constexpr TShiftState ssDouble = platform::kDoubleClick;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TCursor { crDefault, crArrow, crHandPoint, crIBeam, crSizeAll, crHourGlass };

// Frames of forms; controls use only bsNone and bsSingle.
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
using TBorderIcons = unsigned;
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TPosition {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};
enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TModalResult = int;
inline constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2;

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode {
  pmBlack,
  pmWhite,
  pmNop,
  pmNot,
  pmCopy,
  pmNotCopy,
  pmMergePenNot,
  pmMaskPenNot,
  pmMergeNotPen,
  pmMaskNotPen,
  pmMerge,
  pmNotMerge,
  pmMask,
  pmNotMask,
  pmXor,
  pmNotXor
};
enum TBrushStyle { bsSolid, bsClear };
enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;
enum TFillStyle { fsSurface, fsBorder };

using TNotifyEvent = TEvent<TObject*>;
using TMouseEvent = TEvent<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = TEvent<TObject*, TShiftState, int, int>;
using TKeyEvent = TEvent<TObject*, int&, TShiftState>;
using TKeyPressEvent = TEvent<TObject*, char32_t&>;
using TCloseEvent = TEvent<TObject*, TCloseAction&>;

}  // namespace tk

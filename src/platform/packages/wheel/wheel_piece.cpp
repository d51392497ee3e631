/*
 * Registers each WheelPiece field with reflection under a fixed name, the key by which a wheel's
 * data sets that field.
 */
#include "platform/packages/wheel/wheel_piece.h"

namespace aq {

AQ_DEFINE_TYPE(WheelPiece, void)
void WheelPiece::Reflect(TypeBuilder<WheelPiece>& t) {
  t.Field("Icon", &WheelPiece::Icon)
      .Field("Label", &WheelPiece::Label)
      .Field("Amount", &WheelPiece::Amount)
      .Field("Chance", &WheelPiece::Chance)
      .Field("color", &WheelPiece::color)
      .Field("Index", &WheelPiece::Index);
}

}  // namespace aq

#include "ads/register_types.h"

#include "platform/core/reflection.h"

namespace aq {

void RegisterAdsTypes() {}

}  // namespace aq

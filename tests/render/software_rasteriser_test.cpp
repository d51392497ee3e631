#include "app/render/software_rasteriser.h"

#include <gtest/gtest.h>

namespace aq {
namespace {

TEST(SoftwareRasteriser, TwiceTheCoresUpToTheDriversLimit) {
  const std::pair<int, int> cases[] = {{-1, 0}, {0, 0}, {1, 0}, {2, 4}, {3, 6}, {8, 16}, {15, 16}, {64, 16}};
  for (auto [cores, threads] : cases) EXPECT_EQ(SoftwareRasteriserThreads(cores), threads) << cores << " cores";
}

}  // namespace
}  // namespace aq

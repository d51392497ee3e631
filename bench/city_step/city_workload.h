#pragma once
// The city-step workload: a grid city of N static buildings with N/10 cars, N/5 people,
// N/50 turrets and N/50 soldiers, built from ordinary game objects and components in a
// headless engine, stepped at 60 frames a second with 50 physics ticks a second.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace aq::city {

class CityPlayer;
class CityCar;
class CityPerson;
class CityTurret;
class CitySoldier;

/// What the run counted; equal runs give equal checksums.
struct CityChecksums {
  int overlapsSum = 0;
  int overlapQueries = 0;
  int rayHits = 0;
  int turretAcquisitions = 0;
  int personFleeTicks = 0;
  int carBlockedTicks = 0;
  int physicsTicks = 0;
  float carMaxLag = 0;
};

class CityWorkload {
 public:
  /// Builds city-n (n >= 1) in an engine of its own.
  explicit CityWorkload(int n);
  ~CityWorkload();
  CityWorkload(const CityWorkload&) = delete;
  CityWorkload& operator=(const CityWorkload&) = delete;

  /// One frame of 1/60 s.
  void Frame();
  [[nodiscard]] CityChecksums Checksums() const;
  /// "n=... buildings=... cars=..." counts of what was built.
  [[nodiscard]] std::string Counts() const;
  [[nodiscard]] Engine& engine() { return *engine_; }

 private:
  void Build();
  int n_;
  bool started_ = false;
  std::unique_ptr<Engine> engine_;
  CityPlayer* player_ = nullptr;
  int buildings_ = 0;
  std::vector<CityCar*> cars_;
  std::vector<CityPerson*> people_;
  std::vector<CityTurret*> turrets_;
  std::vector<CitySoldier*> soldiers_;
};

}  // namespace aq::city

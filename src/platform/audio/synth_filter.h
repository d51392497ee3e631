#pragma once
// A resonant state-variable filter (trapezoidal form, stable at any cutoff) that gives
// low-pass, band-pass and high-pass outputs of the same input at once.
namespace aq {

class SynthFilter {
 public:
  /// Cutoff in Hz (kept between 10 Hz and just under half the sample rate), q > 0 (0.707 is flat).
  explicit SynthFilter(double cutoffHz = 1000.0, double q = 0.707);

  /// Changes the cutoff; a change under 0.2 % is ignored, so per-sample sweeps stay cheap.
  void SetCutoff(double cutoffHz);
  void SetQ(double q);
  /// Filters one sample; read the outputs with Low, Band and High.
  void Tick(float input);
  [[nodiscard]] float Low() const { return low_; }
  [[nodiscard]] float Band() const { return band_; }
  [[nodiscard]] float High() const { return high_; }

  /// Tick, then the named output.
  float LowPass(float input);
  float BandPass(float input);
  float HighPass(float input);

 private:
  void Recompute();

  double cutoff_;
  double k_;
  double a1_ = 0, a2_ = 0, a3_ = 0;
  double ic1_ = 0, ic2_ = 0;
  float low_ = 0, band_ = 0, high_ = 0;
};

}  // namespace aq

#pragma once
// Kinds of shown ads the SDK counts and reports.
namespace Vantor {

enum class AdType { Banner = 0, Interstitial = 1, Reward = 2, AppOpen = 3 };

// "Banner", "Interstitial", "Reward", "AppOpen".
const char* AdTypeName(AdType type);

}  // namespace Vantor

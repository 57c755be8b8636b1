/*
 * Starts the ad clock at the moment of construction, overriding the header's zero.
 */
#include "core/TempData.h"

#include "core/DateTimeUtility.h"

TempData::TempData() : lastTimeQDButonShowAd(DateTimeUtility::GetNow().Ticks()) {}

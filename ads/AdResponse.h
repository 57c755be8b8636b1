#pragma once
// What one successful load step yields: the ad unit id that produced the ad, and the network's ad.
#include <string>
#include <utility>

template <class TAd>
struct AdResponse {
    std::string id;
    TAd ad;
    AdResponse(std::string id_, TAd ad_) : id(std::move(id_)), ad(std::move(ad_)) {}
};

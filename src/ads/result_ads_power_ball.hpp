#pragma once
// What the advert manager tells a reward flow about its advert.
enum class ResultAdsPowerBall {
  AdsLoaded = 0,
  AdsFailedToLoad = 1,
  AdsOpened = 2,
  AdsStarted = 3,
  AdsRewarded = 4,
  AdsClosed = 5,
  AdsLeftApplication = 6,
};

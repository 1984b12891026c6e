# Values chosen when the build is configured. The defaults of the maker's site sit under a
# reserved documentation domain, so a default build sends no traffic to a real third party.
set(KALIMORA_SITE_NAME "kalimora.example.org" CACHE STRING
    "Host name of the maker's web site as shown to users (no scheme, no path)")
set(KALIMORA_SITE_ADDRESS "http://kalimora.example.org" CACHE STRING
    "Scheme and host of the maker's web site (no trailing slash)")

# One host per outside service; rows of the look-up table that name the same service share it.
set(KALIMORA_HOST_GOOGLE_SEARCH "www.google.co.ma" CACHE STRING "Google web search host")
set(KALIMORA_HOST_BING "www.bing.com" CACHE STRING "Bing web and image search host")
set(KALIMORA_HOST_YAHOO_SEARCH "search.yahoo.com" CACHE STRING "Yahoo web search host")
set(KALIMORA_HOST_YAHOO_IMAGES "images.search.yahoo.com" CACHE STRING "Yahoo image search host")
set(KALIMORA_HOST_WIKIPEDIA "ar.wikipedia.org" CACHE STRING "Arabic Wikipedia host")
set(KALIMORA_HOST_DAILYMOTION "www.dailymotion.com" CACHE STRING "Dailymotion host")
set(KALIMORA_HOST_YOUTUBE "www.youtube.com" CACHE STRING "YouTube host")
set(KALIMORA_HOST_FLICKR "www.flickr.com" CACHE STRING "Flickr host")
set(KALIMORA_HOST_FACEBOOK "www.facebook.com" CACHE STRING "Facebook host")
set(KALIMORA_HOST_TRANSLATE "translate.google.com.vn" CACHE STRING "Google Translate host")

configure_file(${CMAKE_SOURCE_DIR}/src/settings.h.in ${CMAKE_BINARY_DIR}/generated/settings.h @ONLY)
add_library(kalimora_settings INTERFACE)
target_include_directories(kalimora_settings INTERFACE ${CMAKE_BINARY_DIR}/generated)

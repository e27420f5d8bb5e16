// Registers the site's service worker (service-worker.js), which keeps the
// site for use without a network. A page that cannot have one (an address
// that is not secure, a browser without them) works as before, online.
'use strict';

if ('serviceWorker' in navigator) {
  navigator.serviceWorker.register('service-worker.js').catch((error) => {
    console.warn('Ohne Offline-Betrieb: ' + error);
  });
}

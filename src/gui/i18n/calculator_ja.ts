<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>gui::CalculatorView</name>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>貼り付け</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>ディスプレイ</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>バックスペース</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>キーボードショートカット</translation>
    </message>
    <message>
        <source>History</source>
        <extracomment>The display&apos;s menu: opens the History window (Ctrl+H).</extracomment>
        <translation>履歴</translation>
    </message>
</context>
<context>
    <name>gui::HistoryWindow</name>
    <message>
        <source>History</source>
        <extracomment>The History window&apos;s title: the calculations made, oldest first.</extracomment>
        <translation>履歴</translation>
    </message>
    <message>
        <source>Keep history after closing</source>
        <extracomment>A check box: whether the history is kept in a file for the next start.</extracomment>
        <translation>閉じた後も履歴を保持する</translation>
    </message>
    <message>
        <source>Clear history</source>
        <extracomment>A button that forgets every calculation of the history.</extracomment>
        <translation>履歴を消去</translation>
    </message>
    <message>
        <source>Copy result</source>
        <extracomment>An entry&apos;s menu: copies its result (&quot;15&quot; of &quot;12 + 3 = 15&quot;).</extracomment>
        <translation>結果をコピー</translation>
    </message>
    <message>
        <source>Copy calculation</source>
        <extracomment>An entry&apos;s menu: copies its whole line (&quot;12 + 3 = 15&quot;).</extracomment>
        <translation>計算式をコピー</translation>
    </message>
    <message>
        <source>History cleared</source>
        <extracomment>Said by a screen reader, once, when Clear has emptied the history. For the ear: no colon or dash.</extracomment>
        <translation>りれきを しょうきょしました</translation>
    </message>
    <message>
        <source>History is empty</source>
        <extracomment>Said by a screen reader when the History window opens with no calculation. For the ear: no colon or dash.</extracomment>
        <translation>りれきが ありません</translation>
    </message>
</context>
<context>
    <name>gui::accessibility</name>
    <message>
        <source>Multiply</source>
        <translation>乗算</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>除算</translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>減算</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>加算</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>べき乗</translation>
    </message>
    <message>
        <source>Cosine</source>
        <translation>コサイン</translation>
    </message>
    <message>
        <source>Sine</source>
        <translation>サイン</translation>
    </message>
    <message>
        <source>Logarithm</source>
        <translation>対数</translation>
    </message>
    <message>
        <source>Factorial</source>
        <translation>階乗</translation>
    </message>
    <message>
        <source>Square root or n-th root</source>
        <translation>平方根または n 乗根</translation>
    </message>
    <message>
        <source>Equals</source>
        <translation>イコール</translation>
    </message>
    <message>
        <source>Decimal point</source>
        <translation>小数点</translation>
    </message>
</context>
<context>
    <name>engine::history</name>
    <message>
        <source>%1 plus %2</source>
        <extracomment>A sum read aloud in the history (&quot;12 + 3&quot;): %1 and %2 are the spoken operands.</extracomment>
        <translation>%1 たす %2</translation>
    </message>
    <message>
        <source>%1 minus %2</source>
        <extracomment>A difference read aloud in the history (&quot;12 - 3&quot;): %1 and %2 are the spoken operands.</extracomment>
        <translation>%1 ひく %2</translation>
    </message>
    <message>
        <source>%1 times %2</source>
        <extracomment>A product read aloud in the history (&quot;12 × 3&quot;): %1 and %2 are the spoken operands.</extracomment>
        <translation>%1 かける %2</translation>
    </message>
    <message>
        <source>%1 divided by %2</source>
        <extracomment>A quotient read aloud in the history (&quot;12 ÷ 3&quot;): %1 is the spoken number divided, %2 the spoken divisor.</extracomment>
        <translation>%1 わる %2</translation>
    </message>
    <message>
        <source>%1 to the power of %2</source>
        <extracomment>A power read aloud in the history (&quot;2 ^ 8&quot;): %1 is the spoken base, %2 the spoken exponent.</extracomment>
        <translation>%1 の %2 じょう</translation>
    </message>
    <message>
        <source>%1 factorial</source>
        <extracomment>A factorial read aloud in the history (&quot;5 !&quot;): %1 is the spoken number.</extracomment>
        <translation>%1 の かいじょう</translation>
    </message>
    <message>
        <source>sine of %1</source>
        <extracomment>A sine read aloud in the history (&quot;sin 30&quot;, in degrees): %1 is the spoken angle.</extracomment>
        <translation>サイン %1</translation>
    </message>
    <message>
        <source>cosine of %1</source>
        <extracomment>A cosine read aloud in the history (&quot;cos 30&quot;, in degrees): %1 is the spoken angle.</extracomment>
        <translation>コサイン %1</translation>
    </message>
    <message>
        <source>logarithm of %1</source>
        <extracomment>A decimal logarithm read aloud in the history (&quot;log 100&quot;): %1 is the spoken number.</extracomment>
        <translation>ログ %1</translation>
    </message>
    <message>
        <source>%1 equals %2</source>
        <extracomment>A calculation of the history and its result read aloud: %1 is the spoken calculation (&quot;12 plus 3&quot;, &quot;fourth root of 16&quot;), %2 the spoken result (&quot;15&quot;, &quot;error, divide by zero&quot;). No colon or dash: a speech server reads them out by name.</extracomment>
        <translation>%1 イコール %2</translation>
    </message>
</context>
<context>
    <name>engine::spoken_text</name>
    <message>
        <source>%1 times ten to the %2</source>
        <extracomment>A number in exponent form read aloud: %1 is the number before the exponent, %2 the exponent (&quot;2 point 5 times ten to the minus 7&quot; for 2.5e-07).</extracomment>
        <translation>%1 かける 10 の %2 乗</translation>
    </message>
    <message>
        <source>minus %1</source>
        <extracomment>A negative number or exponent read aloud: %1 is its magnitude.</extracomment>
        <translation>マイナス %1</translation>
    </message>
    <message>
        <source>infinity</source>
        <extracomment>The display &quot;∞&quot; read aloud.</extracomment>
        <translation>無限大</translation>
    </message>
    <message>
        <source>minus infinity</source>
        <extracomment>The display &quot;-∞&quot; read aloud.</extracomment>
        <translation>マイナス無限大</translation>
    </message>
    <message>
        <source>root of %1</source>
        <extracomment>A root whose degree is not typed yet (&quot;√16&quot;); %1 is the number under the root.</extracomment>
        <translation>ルート %1</translation>
    </message>
    <message>
        <source>square root of %1</source>
        <extracomment>&quot;²√16&quot;; %1 is the number under the root.</extracomment>
        <translation>%1 の平方根</translation>
    </message>
    <message>
        <source>cube root of %1</source>
        <extracomment>&quot;³√27&quot;; %1 is the number under the root.</extracomment>
        <translation>%1 の立方根</translation>
    </message>
    <message>
        <source>fourth root of %1</source>
        <extracomment>&quot;⁴√16&quot;; %1 is the number under the root.</extracomment>
        <translation>%1 の4乗根</translation>
    </message>
    <message>
        <source>error</source>
        <extracomment>The displays &quot;Err&quot; and &quot;Error&quot; read aloud.</extracomment>
        <translation>エラー</translation>
    </message>
    <message>
        <source>divide by zero</source>
        <extracomment>The reason of the error text &quot;Err - divide by zero&quot;.</extracomment>
        <translation>ゼロ除算</translation>
    </message>
    <message>
        <source>invalid input</source>
        <extracomment>The reason of the error text &quot;Err - invalid input&quot;.</extracomment>
        <translation>無効な入力</translation>
    </message>
    <message>
        <source>overflow</source>
        <extracomment>The reason of the error text &quot;Err - overflow&quot;.</extracomment>
        <translation>オーバーフロー</translation>
    </message>
    <message>
        <source>invalid factorial</source>
        <extracomment>The reason of the error text &quot;Err - invalid factorial&quot; (of a negative or fractional number).</extracomment>
        <translation>無効な階乗</translation>
    </message>
    <message>
        <source>log domain</source>
        <extracomment>The reason of the error text &quot;Err - log domain&quot;: a logarithm of zero or less.</extracomment>
        <translation>対数の定義域外</translation>
    </message>
    <message>
        <source>invalid root</source>
        <extracomment>The reason of the error text &quot;Err - invalid root&quot; (an even root of a negative number).</extracomment>
        <translation>無効な累乗根</translation>
    </message>
    <message>
        <source>en</source>
        <extracomment>The ICU locale of your language (&quot;de&quot;, &quot;pt_BR&quot;), whose ordinal rules spell a root&apos;s degree; keep &quot;en&quot; if ICU has no ordinals for it.</extracomment>
        <translation>ja</translation>
    </message>
    <message>
        <source>%spellout-ordinal</source>
        <extracomment>The ICU rule set that spells a root&apos;s degree as the ordinal your nth-root pattern needs (&quot;%spellout-ordinal&quot;, &quot;%spellout-ordinal-feminine&quot;); &quot;%digits&quot; to say the degree in digits.</extracomment>
        <translation>%digits</translation>
    </message>
    <message>
        <source>%1 point %2</source>
        <extracomment>A number with a decimal point read aloud: %1 is the whole part, %2 the digits after the point, each on its own (&quot;2 point 5&quot;, &quot;0 point 0 5&quot;). Use your language&apos;s word for the decimal point, with no punctuation.</extracomment>
        <translation>%1 てん %2</translation>
    </message>
    <message>
        <source>%1 root of %2</source>
        <extracomment>A root of degree 1 or 5 to 99 (&quot;⁵√32&quot;): %1 is the degree, spelled by the ordinal rules above (&quot;fifth&quot;, &quot;twenty second&quot;; in digits with &quot;%digits&quot;), %2 the number under the root.</extracomment>
        <translation>%2 の %1 乗根</translation>
    </message>
    <message>
        <source>error, %1</source>
        <extracomment>An error text such as &quot;Err - overflow&quot; read aloud: %1 is the reason. No colon or dash: a speech server reads them out by name.</extracomment>
        <translation>エラー %1</translation>
    </message>
</context>
</TS>
